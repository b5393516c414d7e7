// Diploma files: saving and reading a whole diploma.
#include "dyplom/tform1.h"

void TForm1::Czytajdyplom1Click() {}

void TForm1::Zapiszdyplom1Click() {}
