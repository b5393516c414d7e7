// Printing the diploma on one page.
#include "laurex/model/dyplom/diplomaprint.h"
#include "laurex/ui/dyplom/tform1.h"
#include "shared/model/drukarka/pagedevice.h"
#include "shared/ui/platform/guarded.h"
#include "shared/ui/platform/platform.h"

void TForm1::SpeedButton4Click() {
    runGuarded(platform_, this, [this] {
        const std::unique_ptr<PageDevice> printer = platform_.choosePrinter(this);
        // No printer comes back when none was chosen; the click then ends without a message,
        // before the diploma or its template picture is read.
        if (!printer)
            return;
        diplomaprint::print(*printer, currentDiploma(), templatePicture());
    });
}
