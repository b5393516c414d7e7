// The controls of the editor window, placed as the window was designed.
#include "laurex/ui/dyplom/fittedfield.h"
#include "laurex/ui/dyplom/helptext.h"
#include "laurex/ui/dyplom/icons.h"
#include "laurex/ui/dyplom/marginspinedit.h"
#include "laurex/ui/dyplom/picturebox.h"
#include "laurex/ui/dyplom/tform1.h"
#include "shared/ui/widgets/focusframestyle.h"
#include "shared/ui/widgets/formparts.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

#include <tuple>

namespace {

using formparts::grey;
using formparts::maroon;
using formparts::navy;
// Shared by the client area and the help text in Memo1, so both keep the same background when it
// is changed here.
const QColor windowColour(255, 250, 244);
const QColor editColour(240, 240, 240);

// Three roles are set because widgets draw their text from different ones: a label from
// WindowText, a text field from Text, a button from ButtonText. No colour group is named, so the
// colour holds for active, inactive and disabled widgets alike.
void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, colour);
    widget->setPalette(palette);
}

// The font goes in before adjustSize, which measures the text with the font the label has at that
// moment; the other way round a larger font would be cut off.
QLabel* label(QWidget* parent, int left, int top, const QString& text, const QFont& font, const QColor& colour) {
    QLabel* l = formparts::label(parent, text, QPoint(left, top), colour);
    l->setFont(font);
    l->adjustSize();
    return l;
}

QLabel* greyLabel(QWidget* parent, int left, int top, const QString& text) {
    return label(parent, left, top, text, formparts::pixelFont(QStringLiteral("MS Sans Serif"), 11), grey);
}

// The geometry is in the parent's coordinates, and the parent owns the frame, so callers keep a
// pointer without deleting it.
QFrame* panel(QWidget* parent, QRect geometry, const QColor& colour, QFrame::Shape shape, QFrame::Shadow shadow) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(shape);
    frame->setFrameShadow(shadow);
    frame->setLineWidth(1);
    frame->setGeometry(geometry);
    formparts::fillBackground(*frame, colour);
    return frame;
}

// The light grey of the text fields comes with its black text, so a dark desktop
// palette cannot put light text on it.
QLineEdit* edit(QWidget* parent, QRect geometry, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setGeometry(geometry);
    e->setAccessibleName(name);
    // Works on a copy of the field's palette, so the roles not named here keep the desktop's
    // colours.
    QPalette palette = e->palette();
    palette.setColor(QPalette::Base, editColour);
    palette.setColor(QPalette::Text, Qt::black);
    e->setPalette(palette);
    keepTextWhole(*e);
    return e;
}

// Each field is 73 wide, and marginPair sets the second 88 to the right of the first, which leaves
// a gap of 15 pixels. A wider field needs a wider step there.
MarginSpinEdit* spin(QWidget* parent, int left, int top, const QString& name) {
    auto* s = new MarginSpinEdit(parent);
    s->setGeometry(left, top, 73, 24);
    s->setAccessibleName(name);
    return s;
}

// The "Margines lewy" and "Margines górny" fields of a block, with their labels;
// a screen reader names them after the block.
std::pair<MarginSpinEdit*, MarginSpinEdit*> marginPair(QWidget* parent, int left, int top, const QString& block) {
    // The labels stand at the given top and the fields 16 below. For the header's call with 320
    // and 48 the fields land at x 320 and 408, y 64; the second ends at 408 + 73 = 481, level with
    // the right edge of the header text field.
    greyLabel(parent, left, top, QStringLiteral("Margines lewy"));
    greyLabel(parent, left + 88, top, QStringLiteral("Margines górny"));
    // The left margin comes first in the pair and the top margin second; the std::tie calls in
    // buildControls depend on this order. Both have the same type, so a swap would still compile.
    return {spin(parent, left, top + 16, block + QStringLiteral(", margines lewy")),
            spin(parent, left + 88, top + 16, block + QStringLiteral(", margines górny"))};
}

// A white editing panel with its title.
QFrame* blockPanel(QWidget* parent, QRect geometry, const QString& title) {
    // The title stands at 8, 8 inside the frame, which is why the callers start their first text
    // field at y 24.
    QFrame* frame = formparts::loweredPanel(parent, geometry, Qt::white);
    label(frame, 8, 8, title, formparts::pixelFont(QStringLiteral("Arial"), 13), navy);
    return frame;
}

// The icon has a fixed size of 16 by 16 beside the caption, so the given width has to hold both;
// the button does not grow with a longer text.
QToolButton* flatButton(QWidget* parent, QRect geometry, const QString& caption, EditorIcon icon) {
    QToolButton* b = formparts::speedButton(parent, caption, geometry);
    b->setIcon(editorIcon(icon));
    b->setIconSize(QSize(16, 16));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    formparts::setTextLook(*b, QStringLiteral("Arial"), 12, maroon);
    return b;
}

QLabel* previewLabel(QWidget* parent) {
    auto* l = new QLabel(parent);
    // Mouse events pass through to what lies beneath the label. Plain text format shows typed
    // characters such as "<b>" as they are, where automatic detection could take them for markup.
    // No size is set, since setCaption and applyPreviewFont adjust it later.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Unlike the labels made by label, this one keeps its fixed geometry, so a changing text such as
// the clock's stays centred without moving the frame.
QLabel* displayPanel(QWidget* parent, QRect geometry, const QString& text, const QFont& font) {
    auto* l = new QLabel(text, parent);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(geometry);
    l->setFont(font);
    setTextColour(l, grey);
    formparts::fillBackground(*l, Qt::white);
    return l;
}

}  // namespace

// Creates the controls that the other methods reach through member pointers, so it has to run
// before buildMenu, which connects the buttons and Timer1, and before anything reads or fills the
// fields. Each widget has a parent that deletes it.
void TForm1::buildControls() {
    auto* client = new QWidget(this);
    // The children are placed by absolute pixels without a layout, so the client area is fixed.
    // The preview and the help panel both reach x 737, and the help panel ends at y 489, just
    // inside 744 by 490.
    client->setFixedSize(744, 490);
    formparts::fillBackground(*client, windowColour);
    setCentralWidget(client);

    label(client, 16, 24, QStringLiteral("Edytor dyplomów"), formparts::pixelFont(QStringLiteral("Arial"), 19), navy);
    label(client, 80, 48, QStringLiteral("v 3.06"), formparts::pixelFont(QStringLiteral("Arial"), 12), navy);
    greyLabel(client, 344, 24, QStringLiteral("Położenie na kartce papieru"));
    // Left goes to margin_wz_l and top to margin_wz_g; currentDiploma reads them back as the x and
    // y of templateMargins.
    std::tie(margin_wz_l, margin_wz_g) = marginPair(client, 328, 40, QStringLiteral("Położenie na kartce papieru"));
    for (MarginSpinEdit* s : {margin_wz_l, margin_wz_g}) {
        s->setFont(formparts::pixelFont(QStringLiteral("Arial"), 12));
        setTextColour(s, navy);
        // Navy text keeps a white field under any desktop palette.
        QPalette base = s->palette();
        base.setColor(QPalette::Base, Qt::white);
        s->setPalette(base);
    }

    // Header panel.
    QFrame* Panel2 = blockPanel(client, QRect(8, 92, 497, 97), QStringLiteral("Nagłówek"));
    naglowek = edit(Panel2, QRect(8, 24, 473, 21), QStringLiteral("Nagłówek"));
    std::tie(marginesl, marginesg) = marginPair(Panel2, 320, 48, QStringLiteral("Nagłówek"));
    SpeedButton7 = flatButton(Panel2, QRect(8, 64, 161, 22), QStringLiteral("Czcionka nagłówka"), EditorIcon::Font);

    // Recipient panel.
    QFrame* Panel7 = blockPanel(client, QRect(8, 196, 497, 97), QStringLiteral("Dla"));
    dla = edit(Panel7, QRect(8, 24, 473, 17), QStringLiteral("Dla"));
    std::tie(mal, mag) = marginPair(Panel7, 320, 48, QStringLiteral("Dla"));
    SpeedButton8 = flatButton(Panel7, QRect(8, 64, 161, 22), QStringLiteral("Czcionka \"Dla\""), EditorIcon::Font);

    // Body panel.
    QFrame* Panel4 = blockPanel(client, QRect(8, 300, 497, 185), QStringLiteral("Treść"));
    QLineEdit** lines[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6};
    for (int k = 0; k < 6; ++k)
        *lines[k] = edit(Panel4, QRect(8, 24 + 16 * k, 481, 17), QStringLiteral("Treść, linia %1").arg(k + 1));
    std::tie(ml, mg) = marginPair(Panel4, 328, 136, QStringLiteral("Treść"));
    SpeedButton9 = flatButton(Panel4, QRect(8, 144, 169, 22), QStringLiteral("Czcinka treści"), EditorIcon::Font);

    // Preview.
    Panel1 = panel(client, QRect(512, 24, 225, 313), editColour, QFrame::Box, QFrame::Plain);
    // Siblings made later lie on top, so the creation order sets the layers: the frame, then the
    // picture, then the text labels. A label made before Image1 would vanish behind it.
    ramka = new QFrame(Panel1);
    ramka->setFrameShape(QFrame::Box);
    ramka->setFrameShadow(QFrame::Sunken);
    Image1 = new PictureBox(Panel1);
    // Needs Panel1, ramka and Image1 to exist already. It replaces the size given to Panel1 above
    // but leaves its position.
    layoutPreviewBox();
    Label4 = previewLabel(Panel1);
    Label18 = previewLabel(Panel1);
    QLabel** previewLines[] = {&Label8, &Label9, &Label10, &Label11, &Label12, &Label13};
    for (QLabel** line : previewLines)
        *line = previewLabel(Panel1);
    for (QLabel* line : {Label9, Label10, Label11, Label12, Label13})
        line->hide();

    // Command column.
    SpeedButton1 = flatButton(client, QRect(512, 344, 129, 22), QStringLiteral("Poprzedni wzór"), EditorIcon::Previous);
    SpeedButton2 = flatButton(client, QRect(512, 368, 129, 22), QStringLiteral("Następny wzór"), EditorIcon::Next);
    SpeedButton3 = flatButton(client, QRect(512, 392, 129, 22), QStringLiteral("Nowy dyplom"), EditorIcon::NewDiploma);
    SpeedButton4 = flatButton(client, QRect(512, 416, 129, 22), QStringLiteral("Drukuj dyplom"), EditorIcon::Print);
    SpeedButton5 = flatButton(client, QRect(512, 440, 129, 22), QStringLiteral("Pomoc"), EditorIcon::Help);
    SpeedButton6 = flatButton(client, QRect(512, 464, 129, 22), QStringLiteral("Koniec"), EditorIcon::Exit);
    // The digits stand only until the first tick writes the current time.
    Panel9 = displayPanel(client, QRect(656, 344, 81, 25), QStringLiteral("11:11:11"),
                          formparts::pixelFont(QStringLiteral("MS Sans Serif"), 13, true));
    greyLabel(client, 664, 448, QStringLiteral("Wybrany wzór"));
    Panel3 = displayPanel(client, QRect(656, 460, 81, 21), QStringLiteral("0001"),
                          formparts::pixelFont(QStringLiteral("MS Sans Serif"), 11));

    // Help panel, hidden until "Pomoc".
    Panel6 = panel(client, QRect(3, 16, 734, 473), QColor(248, 248, 248), QFrame::Panel, QFrame::Raised);
    Memo1 = new QPlainTextEdit(Panel6);
    Memo1->setGeometry(24, 24, 681, 369);
    Memo1->setReadOnly(true);
    Memo1->setFont(formparts::pixelFont(QStringLiteral("Arial"), 11));
    setTextColour(Memo1, maroon);
    // Read back after setTextColour, so the maroon text is kept while the background changes.
    QPalette memoColours = Memo1->palette();
    memoColours.setColor(QPalette::Base, windowColour);
    Memo1->setPalette(memoColours);
    Memo1->setPlainText(helpLines().join(QLatin1Char('\n')));
    SpeedButton10 =
        flatButton(Panel6, QRect(568, 416, 137, 22), QStringLiteral("Zamknij podpowiedź"), EditorIcon::Close);
    // As the last child made in the client area, the panel lies over the other controls once it is
    // shown.
    Panel6->hide();
    // The help's text has the keyboard while it is open: its frame shows where.
    followFocusWithFrame(Panel6);

    // Only the interval is set here; the timer is not started, and its handler is connected in
    // buildMenu.
    Timer1 = new QTimer(this);
    Timer1->setInterval(10);

    // Stands after the last control is made, because it dereferences buttons, labels and panels
    // from all over the window, SpeedButton10 of the help panel included.
    describeControls();
    // As the eye reads the window: the paper margins at the top, then each panel from
    // the top (its text, font command, margins), then the command column.
    QWidget* order[] = {margin_wz_l,  margin_wz_g,  naglowek,     SpeedButton7, marginesl, marginesg,    dla,
                        SpeedButton8, mal,          mag,          Edit1,        Edit2,     Edit3,        Edit4,
                        Edit5,        Edit6,        SpeedButton9, ml,           mg,        SpeedButton1, SpeedButton2,
                        SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6, Memo1,     SpeedButton10};
    // Each call puts one widget straight after the one before it, so the pairs must be linked from
    // first to last: margin_wz_l to margin_wz_g, then margin_wz_g to naglowek, and so on. A new
    // control has to be added to the array to get its place in the chain.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The tab order begins with the paper margins, so the header text has to be given the focus by
    // name.
    naglowek->setFocus();
}
