#pragma once

#include "shared/model/core/fontchoice.h"

#include <QDialog>

#include <cstdint>
#include <optional>

class ColorCombo;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The font dialog: face, style, size, strike-out, underline and colour, with a sample.
// It starts on a stored font and gives back exactly what it was given for every part
// the user left alone, even a face that is not installed or an odd size.
class FontDialogWindow : public QDialog {
    Q_OBJECT

public:
    explicit FontDialogWindow(const FontChoice& current, QWidget* parent = nullptr);

    // The font confirmed with OK.
    FontChoice chosenFont() const { return chosen_; }

    // Takes OK only when the face and the size can be used.
    void accept() override;

private:
    void buildControls();
    void layOutControls();
    void showStart();
    void faceTyped(const QString& text);
    void faceListed();
    void styleListed();
    void sizeTyped(const QString& text);
    void sizeListed();
    void colorPicked(const QColor& color);
    void updateSample();
    void complain(QLineEdit* edit, const QString& text);

    // The face and size as they stand in their edits; nothing when they cannot be used.
    std::optional<QString> faceChoice() const;
    std::optional<int> sizeChoice() const;
    std::uint8_t styleChoice() const;

    const FontChoice start_;
    FontChoice chosen_;
    std::uint32_t color_;

    QLineEdit* faceEdit_ = nullptr;
    QListWidget* faceList_ = nullptr;
    QLineEdit* styleEdit_ = nullptr;
    QListWidget* styleList_ = nullptr;
    QLineEdit* sizeEdit_ = nullptr;
    QListWidget* sizeList_ = nullptr;
    QCheckBox* strikeBox_ = nullptr;
    QCheckBox* underlineBox_ = nullptr;
    ColorCombo* colorCombo_ = nullptr;
    QLabel* sample_ = nullptr;
    QLabel* problem_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
