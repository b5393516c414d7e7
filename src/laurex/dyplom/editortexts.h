#pragma once

#include "dyplom/diplomatexts.h"

class TForm1;

// The eight texts as the editor's edits hold them now, whole.
DiplomaTexts editorTexts(const TForm1& form);
