/*
 * Lets an administrator clear the launch history or the archive register and check for an update.
 * Choosing a radio button only changes the run button's hint; the clearing waits for that button
 * and a confirmed question. The update check downloads a version file, reads the local copy and
 * reports the verdict. Both actions run inside runGuarded, so they may throw. The launch history
 * belongs to the caller and must outlive the window.
 */
#include "laurex/ui/narzedzia_admini/narzedzia_f.h"

#include "laurex/model/narzedzia_admini/adminoperations.h"
#include "laurex/model/narzedzia_admini/updatecheck.h"
#include "laurex/ui/narzedzia_admini/adminpictures.h"
#include "shared/model/files/programpath.h"
#include "shared/model/product/product_settings.h"
#include "shared/ui/platform/guarded.h"
#include "shared/ui/platform/httpdownload.h"
#include "shared/ui/platform/platform.h"
#include "shared/ui/widgets/formparts.h"
#include "shared/ui/widgets/keyboard.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>

namespace {

const QSize clientSize(385, 400);
const QString arial = QStringLiteral("Arial");

// Bits of the platform's connection flags, so they are tested with a mask and not compared for
// equality.
constexpr int modem = 1;
constexpr int localNetwork = 2;

QRadioButton* operationButton(QWidget* parent, const QString& caption, QRect geometry) {
    auto* button = new QRadioButton(caption, parent);
    formparts::setTextLook(*button, arial, 12, formparts::navy);
    button->setGeometry(geometry);
    return button;
}

QToolButton* pictureButton(QWidget* parent, const QString& caption, QRect geometry, adminpictures::Glyph glyph) {
    QToolButton* button = formparts::speedButton(parent, caption, geometry);
    formparts::setTextLook(*button, arial, 12, formparts::maroon);
    button->setIcon(adminpictures::buttonGlyph(glyph));
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The picture stands to the right of the caption.
    button->setLayoutDirection(Qt::RightToLeft);
    return button;
}

QTextEdit* noticeMemo(QWidget* parent) {
    auto* memo = new QTextEdit(parent);
    memo->setFont(formparts::pixelFont(arial, 11));
    // Shown disabled, yet a notice to read: in the scheme's own text colours, not greyed.
    QPalette palette = memo->palette();
    // Qt draws a disabled widget from the Disabled colour group, so the Active colours are copied
    // there for the text and its background.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::Base})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    memo->setPalette(palette);
    QTextOption centred(Qt::AlignHCenter);
    centred.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    memo->document()->setDefaultTextOption(centred);
    memo->setPlainText(
        QStringLiteral("Wszystkie operacje są możliwe do wykonania przez użytkownika \n"
                       "zalogowane na prawach administratora. Przed wykonaniem wskazanej \n"
                       "operacji zapoznaj się z opinią wsparcia technicznego aby uniknąć \n"
                       "ewentualnych problemów."));
    // With no scroll bar and the memo disabled, a reader cannot scroll: a longer notice needs a
    // taller box than the 65 pixels set below.
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setEnabled(false);
    memo->setAccessibleName(QStringLiteral("Uwaga"));
    memo->setGeometry(8, 325, 367, 65);
    return memo;
}

// The operation's own line and the shared warning are joined by a carriage return, not a line
// feed. The hints go to SpeedButton2, which the constructor passes to showHintLines.
QString operationHint(const QString& what) {
    return what + QLatin1Char('\r') + QStringLiteral("Poprzednie informacje ulegną skasowaniu");
}

}  // namespace

// The update address starts as the product's own and can be replaced through setUpdateUrl before a
// check.
Tnarzedzia_f::Tnarzedzia_f(Platform& platform, launchhistory::State& history, QWidget* parent)
    : QWidget(parent), platform_(platform), history_(history), updateUrl_(QString::fromUtf8(product::updateUrl)) {
    using namespace formparts;
    setObjectName(QStringLiteral("narzedzia_f"));
    makeWindowWithoutCloseButton(*this, QStringLiteral("Narzędzia administratora"), QColor(243, 243, 243));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setFixedSize(clientSize);
    centreOnScreen(*this, clientSize);

    Panel1 = loweredPanel(this, QRect(8, 8, 367, 309), Qt::white);
    GroupBox1 = new QGroupBox(QStringLiteral("Operacja"), Panel1);
    setTextLook(*GroupBox1, arial, 12, Qt::black);
    GroupBox1->setGeometry(12, 16, 345, 129);
    op3 = operationButton(GroupBox1, QStringLiteral("wykasowanie historii uruchomień"), QRect(16, 46, 205, 17));
    op4 = operationButton(GroupBox1, QStringLiteral("wykasowanie rejestru archiwizacji"), QRect(16, 69, 281, 17));
    // Changing the choice makes both buttons emit toggled, one with false and one with true.
    // Acting only on true keeps the button being switched off from setting its own hint over the
    // new one.
    connect(op3, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected)
            op3Click();
    });
    connect(op4, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected)
            op4Click();
    });

    Image1 = new QLabel(Panel1);
    Image1->setPixmap(adminpictures::gearAndShield(QSize(153, 133)));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setGeometry(12, 160, 153, 133);

    using adminpictures::Glyph;
    SpeedButton3 =
        pictureButton(Panel1, QStringLiteral("Sprawdź aktualizację"), QRect(220, 219, 141, 22), Glyph::Update);
    SpeedButton2 = pictureButton(Panel1, QStringLiteral("Wykonaj operację"), QRect(216, 247, 141, 22), Glyph::Run);
    SpeedButton1 = pictureButton(Panel1, QStringLiteral("Powrót"), QRect(216, 275, 141, 22), Glyph::Back);
    showHintLines(*SpeedButton2);
    connect(SpeedButton3, &QToolButton::clicked, this,
            [this] { runGuarded(platform_, this, [this] { SpeedButton3Click(); }); });
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { runGuarded(platform_, this, [this] { SpeedButton2Click(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this, &Tnarzedzia_f::SpeedButton1Click);

    Memo1 = noticeMemo(this);
    keyboard::closeOnEscape(*this, *SpeedButton1);
    keyboard::focusOnShow(*this, *op3);

    // Gives updateFolder_ a value from the start, even before an opener runs FormCreate.
    FormCreate();
}

void Tnarzedzia_f::setUpdateUrl(const QString& url) { updateUrl_ = url; }

void Tnarzedzia_f::FormCreate() { updateFolder_ = QDir::currentPath(); }

void Tnarzedzia_f::op3Click() {
    SpeedButton2->setToolTip(
        operationHint(QStringLiteral("Operacja wyzeruje dane dotyczące historii uruchomień programu")));
}

void Tnarzedzia_f::op4Click() {
    SpeedButton2->setToolTip(operationHint(QStringLiteral("Operacja wyzeruje dane dotyczące archiwizacji programu")));
}

void Tnarzedzia_f::SpeedButton2Click() {
    if (!platform_.ask(this, QStringLiteral("Pytanie"), QStringLiteral("Wykonać wskazaną operację ?")))
        return;
    // Read at the moment of the click, unlike the update check's folder, which stays as the last
    // FormCreate found it.
    const QString folder = QDir::currentPath();
    // The two radio buttons share a parent, so Qt lets at most one be checked. If clearing throws,
    // the closing message is skipped and the error goes to runGuarded.
    if (op3->isChecked())
        adminoperations::clearHistory(history_, folder, platform_.now());
    if (op4->isChecked())
        adminoperations::clearArchiveRegister(folder);
    platform_.inform(this, QStringLiteral("Wybrana operacja została zakończona"));
}

void Tnarzedzia_f::SpeedButton3Click() {
    // Either bit is enough: flags of 2 or 3 let the check go on, while 0 or 4 end it without a
    // message.
    if ((platform_.connectionFlags() & (modem | localNetwork)) == 0)
        return;
    const QString localCopy = programpath::resolve(updateFolder_, QStringLiteral("\\Admini\\20.txt"));
    // The return matters: after a failed download, a copy left at this path by an earlier check
    // must not be read as the current answer.
    if (!platform_.download(this, updateUrl_, localCopy)) {
        platform_.inform(this, updatecheck::noInformation);
        return;
    }
    // The byte limit is the downloader's default one, so the amount read from the local copy is
    // bounded as well.
    const updatecheck::VersionFile file = updatecheck::readVersionFile(localCopy, httpdownload::Limits{}.maxBytes);
    // An empty verdict means there is nothing to tell, and the click ends without a message.
    if (const auto message = updatecheck::verdict(file, QString::fromUtf8(product::makerWeb)))
        platform_.inform(this, *message);
}

void Tnarzedzia_f::SpeedButton1Click() {
    // The same window is used again, so it stays disabled after this until its opener enables it.
    setEnabled(false);
    hide();
    close();
}
