#pragma once

#include <memory>

class Platform;
class TForm1;
class Tform3;
class Thisto_f;
class Tnarzedzia_f;

// The editor's windows, created in their order and living for the whole run.
struct LaurexWindows {
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<Tform3> form3;
    std::unique_ptr<Thisto_f> histo_f;
    std::unique_ptr<Tnarzedzia_f> narzedzia_f;

    ~LaurexWindows();
};

// Creating the main window runs the start-up sequence; the others follow and are
// wired to its menu. Only the main window is shown.
std::unique_ptr<LaurexWindows> createLaurexWindows(Platform& platform);
