#pragma once

#include <QColor>
#include <QComboBox>

// The colour list of the font dialog: the sixteen classic colours by their Polish
// names, a "Własny" entry for any other colour shown or picked, and "Inny…",
// which opens the colour dialog.
class ColorCombo : public QComboBox {
    Q_OBJECT

public:
    explicit ColorCombo(QWidget* parent = nullptr);

    // Shows a colour without counting it as the user's pick.
    void showColor(const QColor& color);
    QColor shownColor() const;

signals:
    // The user chose a colour from the list or through "Inny…".
    void colorPicked(const QColor& color);

private:
    void entryChosen(int index);
    void pickOther();
    // Selects the entry showing this colour, adding "Własny" when no classic one does.
    void select(const QColor& color);
    int customIndex() const;
    int otherIndex() const { return count() - 1; }

    bool updating_ = false;
    int shownIndex_ = 0;
};
