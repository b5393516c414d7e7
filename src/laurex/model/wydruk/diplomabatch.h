#pragma once

#include "laurex/model/classlist/namelist.h"
#include "laurex/model/dyplom/diploma.h"

#include <QStringList>

#include <functional>

class PageDevice;
class Picture;

// One row's diploma as it prints alone.
struct BatchPage {
    Diploma diploma;
    bool cut = false;  // a line from the list was longer than its field
};

// One diploma per row of a class list: the editor's diploma with that row's
// values filled in. The editor's diploma itself is never changed.
struct DiplomaBatch {
    Diploma diploma;
    const Picture* picture = nullptr;  // loaded once for all pages
    NameList list;
    int recipientColumn = 0;

    int size() const { return static_cast<int>(list.rows.size()); }
    BatchPage page(int row) const;
};

namespace diplomabatch {

// Told before each diploma, with that diploma as it prints, and after the last
// (with none) how many are done; false cancels. Each row is filled once, for its
// page and its progress alike.
using Progress = std::function<bool(int done, int total, const BatchPage* next)>;

// Every diploma on one page of one document, the picture loaded once for all; the
// copies the printer leaves to the program collated or not, as it asks. False
// when cancelled: the document is aborted. Any error aborts it too and is thrown.
bool printAll(PageDevice& printer, const DiplomaBatch& batch, const Progress& progress);

// Every diploma in one PDF, put in place only when whole.
bool pdfAll(const QString& path, const DiplomaBatch& batch, const Progress& progress);

// One PDF per person in the folder, named after the "Dla" line, never replacing a
// file. The finished ones are added to `written`; a cancel or an error removes only
// the one being written.
bool pdfPerPerson(const QString& folder, const DiplomaBatch& batch, const Progress& progress, QStringList& written);

}  // namespace diplomabatch
