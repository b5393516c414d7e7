#pragma once

#include "shared/model/core/fontchoice.h"

#include <QWidget>

class FontSettings;
class Platform;

// The font window: never shown, it keeps the font dialog and its font between the
// choices of a run.
class Tfont_f : public QWidget {
    Q_OBJECT
public:
    Tfont_f(Platform& platform, FontSettings& settings, QWidget* parent = nullptr);

    // Lets the user pick the notes font and stores it in FONT\ + file name. A
    // cancelled dialog writes nothing; a failed write keeps the settings as they
    // were. Throws IoError.
    void ChooseFontSettings(const QString& fileName, QWidget* dialogParent);

    const FontChoice& dialogFont() const { return FontDialog1; }

private:
    Platform& platform_;
    FontSettings& settings_;
    FontChoice FontDialog1;
};
