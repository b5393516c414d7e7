#pragma once

#include "shared/model/drukarka/pagedevice.h"

#include <QStringList>

#include <functional>
#include <memory>

class QTextStream;

// `laurex --batch DIPLOMA.dyp --list NAMES.csv [--column NAME]
//  (--pdf OUT.pdf | --pdf-folder DIR | --printer NAME) [--transparent-text]`: one
// diploma per person of the list, printed without any window and without the
// editor's start-up (nothing recorded, nothing written but the output). The
// arguments are those after the program's name.
namespace batchcommand {

enum ExitCode { Done = 0, Failed = 1, WrongUsage = 2 };

// The printer --printer names; throws AppError when there is none of that name.
using PrinterByName = std::function<std::unique_ptr<PageDevice>(const QString& name)>;

bool requested(const QStringList& arguments);

// For the program's --help.
QString synopsis();
QString help();

// Sets up an application of its own that needs no display (the offscreen
// platform unless QT_QPA_PLATFORM says otherwise), runs the batch and returns the
// exit code. The program folder, where the templates are, is the current
// directory unless `programFolder` names another; it must exist.
int main(const QStringList& arguments, const QString& programFolder, const PrinterByName& printers);

// For a process that does nothing but the batch: the heap stays grown between pages.
void keepHeapBetweenPages();

// The run inside an application already set up; progress and errors in Polish on
// `err`. File names are taken from the current directory.
int run(const QStringList& arguments, const QString& programFolder, QTextStream& err, const PrinterByName& printers);

}  // namespace batchcommand
