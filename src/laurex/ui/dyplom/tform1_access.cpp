// The editor for the keyboard and the screen reader: names, shortcuts, the preview's description.
#include "laurex/model/dyplom/previewlayout.h"
#include "laurex/ui/dyplom/picturebox.h"
#include "laurex/ui/dyplom/tform1.h"
#include "shared/ui/widgets/accessibleroles.h"
#include "shared/ui/widgets/keyboard.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

void TForm1::describeControls() {
    // The title stays empty; a screen reader still needs to say which window this is.
    setAccessibleName(QStringLiteral("Edytor dyplomów"));
    // The captions of two font commands do not say their block plainly.
    SpeedButton8->setAccessibleName(QStringLiteral("Czcionka linii Dla"));
    SpeedButton9->setAccessibleName(QStringLiteral("Czcionka treści"));
    Memo1->setAccessibleName(QStringLiteral("Podpowiedź"));
    Panel1->setAccessibleName(QStringLiteral("Podgląd"));
    accessibleroles::setRole(*Image1, QAccessible::Graphic);
    Image1->setAccessibleName(QStringLiteral("Podgląd dyplomu"));
    // The picture's description says the texts; the labels would read out
    // "nagłówek" and "treść" where nothing is written yet.
    for (QLabel* label : {Label4, Label18, Label8, Label9, Label10, Label11, Label12, Label13})
        accessibleroles::hideFromScreenReader(*label);

    const std::pair<QToolButton*, QKeySequence> keys[] = {
        {SpeedButton1, QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
        {SpeedButton2, QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
        {SpeedButton3, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {SpeedButton4, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {SpeedButton5, QKeySequence(Qt::Key_F1)},
        {SpeedButton10, QKeySequence(Qt::Key_Escape)},
    };
    for (const auto& [button, key] : keys)
        keyboard::addShortcut(*button, key);
}

void TForm1::describePreview() {
    const QString description =
        previewlayout::description(diploma.templateNumber, pageOrientation_, currentDiploma().texts);
    if (Image1->accessibleDescription() != description)
        Image1->setAccessibleDescription(description);
}
