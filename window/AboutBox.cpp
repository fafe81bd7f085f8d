/*
 * Builds the About dialog: a fixed-size black window with a turning, blurred star ring behind a
 * column of labels and a Close button. The three animations are created once in the constructor.
 * Showing the dialog starts them and replays the slide of the text group up from below. Hiding it
 * stops them and turns the blur off. FormCreate fills in the texts that come from the product
 * identity and parks the text group out of sight.
 */
#include "AboutBox.h"

#include "AppIdentity.h"

#include <QGraphicsBlurEffect>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSequentialAnimationGroup>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace {

constexpr int client_width = 305;
constexpr int client_height = 273;
constexpr int text_hidden_y = 280; // just below the visible area
constexpr int text_shown_y = 50;

// The 600 x 600 star ring, shown at 0.8 of its size about the window's centre.
class TStarRing : public QWidget {
  public:
    explicit TStarRing(QWidget* parent)
        : QWidget(parent), FRenderer(QString(":/star_ring.svg"), this) {}
    void SetRotationAngle(double degrees) {
        FAngle = degrees;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Translating to the centre before rotating and scaling makes the ring turn and shrink
        // about the widget's middle. The 600 x 600 source square is centred on the origin for the
        // same reason.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(FAngle);
        p.scale(0.8, 0.8);
        // At 0.8 the ring is 480 pixels across, larger than the 305 x 273 window, so only its
        // middle shows.
        FRenderer.render(&p, QRectF(-300, -300, 600, 600));
    }

  private:
    QSvgRenderer FRenderer;
    double FAngle = 0;
};

QLabel* make_line(const QString& text, int pixel_size, bool bold, const QColor& color,
                  QWidget* parent, const char* name) {
    // The label is owned by parent. The palette's WindowText entry sets the text colour, and the
    // object name lets the label be found by name.
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignHCenter);
    QFont font = label->font();
    font.setPixelSize(pixel_size);
    font.setBold(bold);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
    setObjectName("AboutBox");
    setWindowTitle("About");
    setFixedSize(client_width, client_height);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* ring = new TStarRing(this);
    // The ring covers the whole client area. It is created before TextGroup, so the later sibling
    // is drawn above it.
    ring->setGeometry(rect());
    Image1 = ring;
    Image1->setObjectName("Image1");
    BlurEffect1 = new QGraphicsBlurEffect(this);
    BlurEffect1->setObjectName("BlurEffect1");
    BlurEffect1->setBlurRadius(1);
    Image1->setGraphicsEffect(BlurEffect1);

    TextGroup = new QWidget(this);
    TextGroup->setObjectName("TextGroup");
    // Height 273 - 50 = 223, so at its shown position the group reaches exactly to the bottom
    // edge.
    TextGroup->resize(client_width, client_height - text_shown_y);
    auto* column = new QVBoxLayout(TextGroup);
    const QColor red(0xFF, 0x00, 0x00);
    const QColor cyan(0x00, 0xFF, 0xFF);
    NameLabel = make_line("", 20, true, red, TextGroup, "NameLabel");
    MakerLabel = make_line(maker_line, 20, true, red, TextGroup, "MakerLabel");
    VersionLabel = make_line("", 13, false, cyan, TextGroup, "VersionLabel");
    WebLabel = make_line(maker_web_address, 13, false, cyan, TextGroup, "WebLabel");
    CloseButton = new QPushButton("Close", TextGroup);
    CloseButton->setObjectName("CloseButton");
    connect(CloseButton, &QPushButton::clicked, this, &TAboutBox::CloseButtonClick);
    // The casts give the initializer list a single element type.
    for (QWidget* w : {static_cast<QWidget*>(NameLabel), static_cast<QWidget*>(MakerLabel),
                       static_cast<QWidget*>(VersionLabel), static_cast<QWidget*>(WebLabel)})
        column->addWidget(w);
    column->addSpacing(8);
    column->addWidget(CloseButton, 0, Qt::AlignHCenter);
    // The stretch keeps the labels and button packed at the top of the group.
    column->addStretch(1);

    RotationAnimation = new QVariantAnimation(this);
    RotationAnimation->setObjectName("RotationAnimation");
    RotationAnimation->setStartValue(0.0);
    RotationAnimation->setEndValue(360.0);
    RotationAnimation->setDuration(12000);
    // A loop count of -1 repeats until stop is called; one turn of 0 to 360 degrees takes 12
    // seconds.
    RotationAnimation->setLoopCount(-1);
    connect(RotationAnimation, &QVariantAnimation::valueChanged, this,
            [ring](const QVariant& v) { ring->SetRotationAngle(v.toDouble()); });

    // 1 to 3 and back, easing in and out, for ever.
    BlurAnimation = new QSequentialAnimationGroup(this);
    BlurAnimation->setObjectName("BlurAnimation");
    // Two 4-second halves make one 8-second pulse of the blur radius.
    for (auto [from, to] : {std::pair{1.0, 3.0}, {3.0, 1.0}}) {
        // Each half animates the effect's blurRadius property and is owned by the group.
        auto* half = new QPropertyAnimation(BlurEffect1, "blurRadius", BlurAnimation);
        half->setStartValue(from);
        half->setEndValue(to);
        half->setDuration(4000);
        half->setEasingCurve(QEasingCurve::InOutSine);
        BlurAnimation->addAnimation(half);
    }
    BlurAnimation->setLoopCount(-1);

    // Moves the whole text group from y 280 up to y 50 over 4 seconds.
    SlideAnimation = new QPropertyAnimation(TextGroup, "pos", this);
    SlideAnimation->setObjectName("SlideAnimation");
    SlideAnimation->setStartValue(QPoint(0, text_hidden_y));
    SlideAnimation->setEndValue(QPoint(0, text_shown_y));
    SlideAnimation->setDuration(4000);

    FormCreate();
}

void TAboutBox::FormCreate() {
    TextGroup->move(0, text_hidden_y);
    NameLabel->setText(product_display_name);
    const QString version = *product_version ? product_version : version_fallback;
    VersionLabel->setText("Ver. " + QString(" ") + version);
}

void TAboutBox::showEvent(QShowEvent* event) {
    // The base class handles the event first, then the animations start.
    QDialog::showEvent(event);
    FormActivate();
}

void TAboutBox::hideEvent(QHideEvent* event) {
    FormClose();
    QDialog::hideEvent(event);
}

void TAboutBox::FormActivate() {
    BlurEffect1->setEnabled(true);
    RotationAnimation->start();
    BlurAnimation->start();
    // Stopping the slide and moving the group back first makes a dialog that is shown again replay
    // the slide from the bottom.
    SlideAnimation->stop();
    TextGroup->move(0, text_hidden_y);
    SlideAnimation->start();
    raise();
}

void TAboutBox::FormClose() {
    // The blur is off while the dialog is hidden, and all three animations stop, so nothing runs
    // in the background.
    BlurEffect1->setEnabled(false);
    RotationAnimation->stop();
    BlurAnimation->stop();
    SlideAnimation->stop();
}

void TAboutBox::CloseButtonClick() {
    // close hides the dialog, and the resulting hideEvent runs FormClose.
    close();
}
