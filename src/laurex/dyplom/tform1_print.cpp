// Printing the diploma on one page.
#include "drukarka/pagedevice.h"
#include "dyplom/diplomaprint.h"
#include "dyplom/tform1.h"
#include "platform/guarded.h"
#include "platform/platform.h"

void TForm1::SpeedButton4Click() {
    runGuarded(platform_, this, [this] {
        // The diploma is gathered only after a printer has been chosen; without one nothing is
        // drawn. The device is released when the lambda ends.
        const std::unique_ptr<PageDevice> printer = platform_.choosePrinter(this);
        if (!printer)
            return;
        diplomaprint::print(*printer, currentDiploma(), templatePicture());
    });
}
