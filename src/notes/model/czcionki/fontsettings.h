#pragma once

#include "notes/model/czcionki/fontrecord.h"

#include <QString>

// The file the notes program keeps its font in.
inline const QString notesFontFile = QStringLiteral("font_velmar.dat");

// The notes font for the whole run: zero until the font file is read or a font
// is chosen. The editor and both printouts read the file again before each use.
class FontSettings {
public:
    // FONT\ + file name in the program folder (the current directory).
    static QString filePath(const QString& fileName);

    // Reads the font file when there is one and tells whether there was; without
    // it nothing changes. Throws IoError for a file that cannot be read whole.
    bool LoadFontSettings(const QString& fileName);
    // Stores the font in the file, the record's other bytes as they are; a failed
    // write keeps the settings as they were. Throws IoError.
    void SaveFontSettings(const QString& fileName, const FontChoice& font);

    const FontRecord& record() const { return record_; }
    FontChoice font() const { return record_.choice(); }

private:
    FontRecord record_;
};
