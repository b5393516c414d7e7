/*
 * Pairs each design's name with its drawing function; reordering the list renumbers the templates.
 */
#include "designs.h"

QList<TemplateDesign> templateDesigns() {
    return {
        {"classic", drawClassic}, {"banner", drawBanner}, {"laurel", drawLaurel},
        {"lozenge", drawLozenge}, {"medal", drawMedal},   {"guilloche", drawGuilloche},
    };
}
