#pragma once

#include "templatecanvas.h"

#include <QList>

// One background picture of the catalogue. Each leaves the middle of the page
// (about 14 % to 72 % from the top) free for the diploma's own lines.
struct TemplateDesign {
    const char* name;
    void (*draw)(TemplateCanvas& canvas);
};

// In catalogue order: the first is template 1.
QList<TemplateDesign> templateDesigns();

void drawClassic(TemplateCanvas& canvas);
void drawBanner(TemplateCanvas& canvas);
void drawLaurel(TemplateCanvas& canvas);
void drawLozenge(TemplateCanvas& canvas);
void drawMedal(TemplateCanvas& canvas);
void drawGuilloche(TemplateCanvas& canvas);
