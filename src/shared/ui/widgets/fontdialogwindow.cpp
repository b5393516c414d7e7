/*
 * Lets the user put together a font from lists, edits and check boxes. Construction builds and
 * connects the controls, lays them out and then fills them from the stored font. From there each
 * handler brings an edit and its list into step and ends in updateSample, which reads the controls
 * afresh. Apart from the colour, kept in color_, the controls themselves hold the current choice;
 * faceChoice, sizeChoice and styleChoice read it for the sample or for accept, which alone writes
 * chosen_. Programmatic changes must stay silent, or an edit and its list would overwrite each
 * other.
 */
#include "shared/ui/widgets/fontdialogwindow.h"

#include "shared/model/core/colorvalue.h"
#include "shared/model/core/fontstyle.h"
#include "shared/ui/widgets/colorcombo.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// sizeChoice checks typed sizes against these two limits, and accept quotes them in its message,
// so a change here reaches both.
constexpr int smallestSize = 1;
constexpr int largestSize = 1638;
// Larger sizes would only show a corner of one letter in the sample box.
constexpr int largestSampleSize = 96;
constexpr int listedSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// The part of a style that the style list stands for; underline and strike-out belong to the check
// boxes.
constexpr std::uint8_t styleBits = FontChoice::Bold | FontChoice::Italic;

struct StyleEntry {
    const char* name;
    std::uint8_t bits;
};

// Every combination of bold and italic has its entry. showStart relies on this: without a match it
// would have no current item to read the name from.
constexpr StyleEntry styleEntries[] = {
    {"Normalna", 0},
    {"Kursywa", FontChoice::Italic},
    {"Pogrubiona", FontChoice::Bold},
    {"Pogrubiona kursywa", FontChoice::Bold | FontChoice::Italic},
};

// Faces by name only: a face made by several foundries is listed once.
QStringList installedFaces() {
    QStringList faces;
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        // Qt adds the foundry in brackets when several offer the same family, so "Helvetica
        // [Cronyx]" is cut to "Helvetica". The names that become equal this way are merged below.
        const qsizetype foundry = family.indexOf(QStringLiteral(" ["));
        faces << (foundry < 0 ? family : family.left(foundry));
    }
    faces.removeDuplicates();
    return faces;
}

QListWidgetItem* findEntry(const QListWidget* list, const QString& text) {
    // The whole text must match, but case does not count: "arial" finds "Arial", while "ari" finds
    // nothing.
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchFixedString);
    return found.isEmpty() ? nullptr : found.first();
}

// Selects an entry (or none) without counting it as the user's choice.
void selectQuietly(QListWidget* list, QListWidgetItem* item) {
    // Without the blocker the list would report a new current text, and faceListed would replace
    // what the user is typing with the list's spelling.
    const QSignalBlocker quiet(list);
    list->setCurrentItem(item);
    if (!item)
        list->clearSelection();
    else
        list->scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

QListWidget* makeList(QWidget* parent, const char* name, int width) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setFixedSize(width, 126);
    return list;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedWidth(width);
    return edit;
}

QVBoxLayout* column(QWidget* parent, const QString& caption, QLineEdit* edit, QListWidget* list) {
    auto* label = new QLabel(caption, parent);
    // The letter marked with & in the caption moves the focus to the edit.
    label->setBuddy(edit);
    auto* layout = new QVBoxLayout;
    layout->setSpacing(0);
    layout->addWidget(label);
    layout->addSpacing(3);
    layout->addWidget(edit);
    layout->addWidget(list);
    layout->addStretch();
    return layout;
}

}  // namespace

// chosen_ starts as a copy of the given font, so chosenFont gives that font back when the dialog
// is cancelled. The three build steps depend on each other: the layout needs the controls, and
// showStart needs the filled lists.
FontDialogWindow::FontDialogWindow(const FontChoice& current, QWidget* parent)
    : QDialog(parent), start_(current), chosen_(current), color_(current.color) {
    setObjectName(QStringLiteral("fontDialog"));
    setWindowTitle(QStringLiteral("Czcionka"));
    buildControls();
    layOutControls();
    showStart();
    faceEdit_->setFocus();
}

void FontDialogWindow::buildControls() {
    faceEdit_ = makeEdit(this, "faceEdit", 190);
    faceList_ = makeList(this, "faceList", 190);
    faceList_->addItems(installedFaces());

    styleEdit_ = makeEdit(this, "styleEdit", 160);
    styleEdit_->setReadOnly(true);
    styleList_ = makeList(this, "styleList", 160);
    for (const StyleEntry& entry : styleEntries) {
        auto* item = new QListWidgetItem(QString::fromUtf8(entry.name), styleList_);
        // showStart and styleChoice find the style through these bits, not through the name, so
        // the order and the wording of the entries are free to change.
        item->setData(Qt::UserRole, entry.bits);
        QFont look = font();
        applyStyle(look, entry.bits);
        item->setFont(look);
    }

    sizeEdit_ = makeEdit(this, "sizeEdit", 64);
    // Keeps out letters and signs but still lets through an empty text, 0 or 9999, since the user
    // may be halfway through typing. The range is checked by sizeChoice.
    sizeEdit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), sizeEdit_));
    sizeList_ = makeList(this, "sizeList", 64);
    for (const int size : listedSizes)
        sizeList_->addItem(QString::number(size));

    strikeBox_ = new QCheckBox(QStringLiteral("Przekreś&lenie"), this);
    strikeBox_->setObjectName(QStringLiteral("strikeBox"));
    underlineBox_ = new QCheckBox(QStringLiteral("&Podkreślenie"), this);
    underlineBox_->setObjectName(QStringLiteral("underlineBox"));
    colorCombo_ = new ColorCombo(this);
    colorCombo_->setObjectName(QStringLiteral("colorCombo"));

    sample_ = new QLabel(QStringLiteral("AaBbĄąŻż"), this);
    sample_->setObjectName(QStringLiteral("sampleText"));
    sample_->setAlignment(Qt::AlignCenter);
    // The sample's own size hint is ignored, so a large font is cut off in its box instead of
    // making the fixed-size dialog grow.
    sample_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    sample_->setMinimumSize(200, 72);

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("problemLabel"));
    problem_->setTextFormat(Qt::PlainText);
    QPalette warning = problem_->palette();
    warning.setColor(QPalette::WindowText, QColor(170, 0, 0));
    problem_->setPalette(warning);
    problem_->hide();

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("Anuluj"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));

    // textEdited fires for the user's typing but not for setText. That is why faceListed and
    // sizeListed can write into the edits without setting off faceTyped and sizeTyped in turn.
    connect(faceEdit_, &QLineEdit::textEdited, this, &FontDialogWindow::faceTyped);
    connect(faceList_, &QListWidget::currentTextChanged, this, &FontDialogWindow::faceListed);
    connect(styleList_, &QListWidget::currentTextChanged, this, &FontDialogWindow::styleListed);
    connect(sizeEdit_, &QLineEdit::textEdited, this, &FontDialogWindow::sizeTyped);
    connect(sizeList_, &QListWidget::currentTextChanged, this, &FontDialogWindow::sizeListed);
    connect(strikeBox_, &QCheckBox::toggled, this, &FontDialogWindow::updateSample);
    connect(underlineBox_, &QCheckBox::toggled, this, &FontDialogWindow::updateSample);
    connect(colorCombo_, &ColorCombo::colorPicked, this, &FontDialogWindow::colorPicked);
    connect(okButton_, &QPushButton::clicked, this, &FontDialogWindow::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &FontDialogWindow::reject);
}

void FontDialogWindow::layOutControls() {
    auto* buttons = new QVBoxLayout;
    // Stands in for the caption line and the 3 px gap that column() puts above each edit, so that
    // OK starts level with the edits.
    buttons->addSpacing(fontMetrics().height() + 3);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    buttons->addStretch();

    auto* choices = new QHBoxLayout;
    choices->addLayout(column(this, QStringLiteral("&Czcionka:"), faceEdit_, faceList_));
    choices->addLayout(column(this, QStringLiteral("St&yl czcionki:"), styleEdit_, styleList_));
    choices->addLayout(column(this, QStringLiteral("&Rozmiar:"), sizeEdit_, sizeList_));
    choices->addSpacing(6);
    choices->addLayout(buttons);

    auto* effects = new QGroupBox(QStringLiteral("Efekty"), this);
    auto* colorLabel = new QLabel(QStringLiteral("&Kolor:"), effects);
    colorLabel->setBuddy(colorCombo_);
    auto* effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(strikeBox_);
    effectsLayout->addWidget(underlineBox_);
    effectsLayout->addSpacing(4);
    effectsLayout->addWidget(colorLabel);
    effectsLayout->addWidget(colorCombo_);
    effectsLayout->addStretch();
    effects->setFixedWidth(190);

    auto* sampleBox = new QGroupBox(QStringLiteral("Przykład"), this);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(sample_);

    auto* lower = new QHBoxLayout;
    lower->addWidget(effects);
    lower->addWidget(sampleBox, 1);

    auto* main = new QVBoxLayout(this);
    // The dialog follows its size hint and cannot be resized by hand; it makes room by itself when
    // the problem line appears.
    main->setSizeConstraint(QLayout::SetFixedSize);
    main->addLayout(choices);
    main->addLayout(lower);
    main->addWidget(problem_);
}

void FontDialogWindow::showStart() {
    // The stored name is shown even when no installed face matches; the list then has no
    // selection, and faceChoice still accepts the untouched text.
    faceEdit_->setText(start_.name);
    QListWidgetItem* face = nullptr;
    for (int row = 0; row < faceList_->count() && !face; ++row)
        if (faceList_->item(row)->text().compare(start_.name, Qt::CaseInsensitive) == 0)
            face = faceList_->item(row);
    selectQuietly(faceList_, face);

    // A bold and underlined font selects the plain bold entry here; its underline goes to the
    // check box further down.
    const std::uint8_t bits = start_.style & styleBits;
    for (int row = 0; row < styleList_->count(); ++row)
        if (styleList_->item(row)->data(Qt::UserRole).toInt() == bits)
            selectQuietly(styleList_, styleList_->item(row));
    styleEdit_->setText(styleList_->currentItem()->text());

    sizeEdit_->setText(QString::number(start_.size));
    // A size that is not listed, such as 13, leaves the list without a selection and stands in the
    // edit alone.
    selectQuietly(sizeList_, findEntry(sizeList_, sizeEdit_->text()));

    strikeBox_->setChecked(start_.style & FontChoice::StrikeOut);
    underlineBox_->setChecked(start_.style & FontChoice::Underline);
    colorCombo_->showColor(colorvalue::toColor(start_.color));
    updateSample();
}

void FontDialogWindow::faceTyped(const QString& text) {
    QListWidgetItem* exact = nullptr;
    for (int row = 0; row < faceList_->count(); ++row) {
        QListWidgetItem* item = faceList_->item(row);
        // Typing narrows the list to the faces that contain the text, and an empty text brings
        // them all back. Only a full match, case aside, also becomes the selected entry.
        item->setHidden(!item->text().contains(text.trimmed(), Qt::CaseInsensitive));
        if (item->text().compare(text.trimmed(), Qt::CaseInsensitive) == 0)
            exact = item;
    }
    selectQuietly(faceList_, exact);
    problem_->hide();
    updateSample();
}

void FontDialogWindow::faceListed() {
    if (QListWidgetItem* item = faceList_->currentItem())
        faceEdit_->setText(item->text());
    problem_->hide();
    updateSample();
}

void FontDialogWindow::styleListed() {
    if (QListWidgetItem* item = styleList_->currentItem())
        styleEdit_->setText(item->text());
    updateSample();
}

void FontDialogWindow::sizeTyped(const QString& text) {
    selectQuietly(sizeList_, findEntry(sizeList_, text));
    problem_->hide();
    updateSample();
}

void FontDialogWindow::sizeListed() {
    if (QListWidgetItem* item = sizeList_->currentItem())
        sizeEdit_->setText(item->text());
    problem_->hide();
    updateSample();
}

void FontDialogWindow::colorPicked(const QColor& color) {
    // color_ changes only here, on a pick by the user. Until then it keeps the stored value
    // itself, which never goes through QColor and back.
    color_ = colorvalue::fromColor(color);
    updateSample();
}

std::optional<QString> FontDialogWindow::faceChoice() const {
    const QString text = faceEdit_->text();
    // Compared before the lookup, so the untouched name of a face that is not installed still
    // counts as usable.
    if (text == start_.name)
        return start_.name;
    // Gives back the list's spelling: " arial " becomes "Arial".
    if (const QListWidgetItem* item = findEntry(faceList_, text.trimmed()))
        return item->text();
    return std::nullopt;
}

std::optional<int> FontDialogWindow::sizeChoice() const {
    const QString text = sizeEdit_->text();
    // An untouched size is accepted as it is, even outside the limits. Anything else must be a
    // number from 1 to 1638; an empty text fails the conversion and gives nothing.
    if (text == QString::number(start_.size))
        return start_.size;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < smallestSize || value > largestSize)
        return std::nullopt;
    return value;
}

// Joins the list's bits with those of the check boxes: the bold entry with underline checked gives
// Bold | Underline. Without a current entry the list adds nothing.
std::uint8_t FontDialogWindow::styleChoice() const {
    std::uint8_t bits = 0;
    if (const QListWidgetItem* item = styleList_->currentItem())
        bits = static_cast<std::uint8_t>(item->data(Qt::UserRole).toInt());
    if (underlineBox_->isChecked())
        bits |= FontChoice::Underline;
    if (strikeBox_->isChecked())
        bits |= FontChoice::StrikeOut;
    return bits;
}

void FontDialogWindow::updateSample() {
    QFont look = font();
    if (!faceEdit_->text().trimmed().isEmpty())
        look.setFamily(faceEdit_->text().trimmed());
    // sizeChoice can return a stored size below 1, which setPointSize does not take, hence the
    // second test. Without a usable size the sample keeps the dialog's own; 200 is shown as 96.
    if (const std::optional<int> points = sizeChoice(); points && *points >= smallestSize)
        look.setPointSize(std::min(*points, largestSampleSize));
    applyStyle(look, styleChoice());
    sample_->setFont(look);
    QPalette palette = sample_->palette();
    palette.setColor(QPalette::WindowText, colorvalue::toColor(color_));
    sample_->setPalette(palette);
}

// Selecting the whole text lets the next key replace it. The message stays until the face or the
// size is changed, as those handlers hide it.
void FontDialogWindow::complain(QLineEdit* edit, const QString& text) {
    problem_->setText(text);
    problem_->show();
    edit->setFocus();
    edit->selectAll();
}

// The face is checked before the size, so one problem is shown at a time. Each early return skips
// QDialog::accept, which keeps the dialog open and chosen_ as it was.
void FontDialogWindow::accept() {
    const std::optional<QString> chosenFace = faceChoice();
    if (!chosenFace) {
        complain(faceEdit_, QStringLiteral("Nie ma czcionki o tej nazwie. Wybierz czcionkę z listy."));
        return;
    }
    const std::optional<int> chosenSize = sizeChoice();
    if (!chosenSize) {
        complain(sizeEdit_,
                 QStringLiteral("Rozmiar musi być liczbą całkowitą od %1 do %2.").arg(smallestSize).arg(largestSize));
        return;
    }
    chosen_ = FontChoice{*chosenFace, *chosenSize, color_, styleChoice()};
    QDialog::accept();
}
