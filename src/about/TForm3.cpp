/*
 * Builds the About window in its constructor with fixed positions and sizes, and leaves only the
 * logo's picture for the first show. The two clickable labels and the button are wired there: the
 * labels' clicks end in Dialogs::openUrl, the button's in QDialog::reject. The resources have to
 * be registered before the logo is read from them, which the constructor does first. Dialogs is
 * held by reference and has to outlive the window.
 */
#include "TForm3.h"
#include "AboutLinks.h"
#include "ClickableLabel.h"
#include "UiFonts.h"
#include "service/Dialogs.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QUrl>

#include <utility>

// Outside any namespace, as the resource initialiser must be.
static void initAboutResources()
{
    Q_INIT_RESOURCE(about);
}

namespace vitaro {
namespace {

const QString kTitleFamily = QStringLiteral("メイリオ");

// Label is the class to create, QLabel unless the caller names another; Label4 asks for
// ClickableLabel and gets that type back without a cast. The parent owns the label.
template <class Label = QLabel>
Label* textLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place,
                 const QFont& font)
{
    auto* label = new Label(parent);
    label->setText(text);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Labels stand on the button face, the window itself is white.
void onButtonFace(QWidget* widget)
{
    QPalette pal = widget->palette();
    // Child widgets inherit the window's white as their Window colour, so it is set back to the
    // button colour here. A label does not paint its background by itself, hence the auto-fill
    // below.
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    pal.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

} // namespace

TForm3::TForm3(Dialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs)
{
    initAboutResources();
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("About"));
    // CustomizeWindowHint switches off the default title bar buttons, so the window has just the
    // title and the close button named here.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(385, 229);
    setFont(ui::uiFontPixels(11));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    // Made before the labels, so it lies beneath them: siblings created later are stacked on top.
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    // A box, so the sunken edges show on all four sides against the white window.
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 360, 170);

    const QFont titleFont = ui::preferredFont(kTitleFamily, 21);
    Label3 = textLabel(this, QStringLiteral("Label3"), QStringLiteral("ヴィタロ！"),
                       QRect(40, 28, 273, 31), titleFont);
    Label5 = textLabel(this, QStringLiteral("Label5"), QStringLiteral("経歴書生成アプリケーション"),
                       QRect(40, 58, 273, 31), titleFont);

    Image1 = new ClickableLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(64, 95, 209, 33);
    // Stretches the picture to the label's 209 × 33, whatever its own size.
    Image1->setScaledContents(true);
    Image1->setAccessibleName(QStringLiteral("ヴィタロ！の最新版"));
    Image1->setAccessibleDescription(about::kDownloadUrl);
    Image1->setToolTip(about::kDownloadUrl);

    QFont linkFont = ui::preferredFont(kTitleFamily, 19);
    linkFont.setUnderline(true);
    Label4 = textLabel<ClickableLabel>(this, QStringLiteral("Label4"), QStringLiteral("サポートへメール"),
                       QRect(64, 143, 152, 28), linkFont);
    Label4->setAccessibleDescription(QStringLiteral("mailto:") + about::kSupportMail);

    for (QLabel* label : {Label3, Label5, static_cast<QLabel*>(Label4)})
        onButtonFace(label);
    Image1->setFocusPolicy(Qt::StrongFocus);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                              QStringLiteral("閉じる(&C)"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(293, 196, 75, 25);
    // Return presses this button, except while Image1 or Label4 has the focus: those accept the
    // key themselves and open their link.
    BitBtn1->setDefault(true);

    connect(Image1, &ClickableLabel::clicked, this, &TForm3::Image1Click);
    connect(Label4, &ClickableLabel::clicked, this, &TForm3::Label1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm3::showEvent(QShowEvent* event)
{
    showLogo();
    QDialog::showEvent(event);
}

void TForm3::showLogo()
{
    // A picture already set is kept, so later shows return here. If the picture could not be read,
    // the pixmap stays null and the next show tries again.
    if (!Image1->pixmap().isNull())
        return;
    // The logo is drawn at 393 × 60 and stretched into the label; its picture holds four device
    // pixels for each of those, so it stays sharp on high-density screens.
    QImage logo(QStringLiteral(":/about/logo.png"));
    // Set before the conversion, so that the pixmap takes the ratio over: a picture of 1572 × 240
    // device pixels then counts as 393 × 60.
    logo.setDevicePixelRatio(kLogoPixelRatio);
    Image1->setPixmap(QPixmap::fromImage(std::move(logo)));
}

void TForm3::Image1Click()
{
    dialogs_.openUrl(QUrl(about::kDownloadUrl));
}

void TForm3::Label1Click()
{
    dialogs_.openUrl(QUrl(QStringLiteral("mailto:") + about::kSupportMail));
}

} // namespace vitaro
