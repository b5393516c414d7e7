/*
 * Builds the editor's windows and connects them. The main window comes first because the history
 * and tools windows keep a reference to its launch history; as the struct's first member it is
 * also destroyed last, after both of them.
 */
#include "laurex/ui/laurexwindows.h"

#include "laurex/ui/dyplom/helptext.h"
#include "laurex/ui/dyplom/tform1.h"
#include "laurex/ui/modul_hist/histo_f.h"
#include "laurex/ui/narzedzia_admini/narzedzia_f.h"
#include "shared/ui/Wizyt/wizyt.h"
#include "shared/ui/platform/guarded.h"
#include "shared/ui/widgets/helpwindow.h"

// Defined here because unique_ptr needs the complete window classes to delete them, and the header
// only declares their names.
LaurexWindows::~LaurexWindows() = default;

std::unique_ptr<LaurexWindows> createLaurexWindows(Platform& platform) {
    auto windows = std::make_unique<LaurexWindows>();
    windows->form1 = std::make_unique<TForm1>(platform);
    windows->form3 = std::make_unique<Tform3>(platform, Tform3::Look::Laurex);
    windows->histo_f = std::make_unique<Thisto_f>(platform, windows->form1->launchHistory());
    Thisto_f* histo = windows->histo_f.get();
    runGuarded(platform, windows->form1.get(), [histo] { histo->FormCreate(); });
    windows->narzedzia_f = std::make_unique<Tnarzedzia_f>(platform, windows->form1->launchHistory());
    Tnarzedzia_f* narzedzia = windows->narzedzia_f.get();
    help::attach(*histo, QStringLiteral("Historia uruchomień"), historyHelpLines());
    help::attach(*narzedzia, QStringLiteral("Narzędzia administratora"), toolsHelpLines());
    windows->form1->attachWindows(
        windows->form3.get(), histo, narzedzia, [histo] { histo->FormCreate(); },
        [narzedzia] { narzedzia->FormCreate(); });
    return windows;
}
