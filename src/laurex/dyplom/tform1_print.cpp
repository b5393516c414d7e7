// Printing the diploma on one page.
#include "dyplom/tform1.h"

void TForm1::SpeedButton4Click() {}
