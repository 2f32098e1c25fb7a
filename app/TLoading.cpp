#include "app/TLoading.h"

#include "app/AppIcons.h"
#include "app/CommandLineRule.h"
#include "app/MainForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace q740 {

namespace {

constexpr int kPictureHeight = 240;
constexpr int kExposeWaitMs = 1000;

} // namespace

TLoading::TLoading(const QStringList &fileArguments, const QString &programFolder, QWidget *parent,
                   QImage picture)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Loading"));
    setWindowTitle(QString::fromLatin1(MainForm::kWindowTitle));
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
    setPalette(white);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    if (picture.isNull() || picture.devicePixelRatio() != devicePixelRatioF())
        picture = paintPicture(devicePixelRatioF());
    m_image->setPixmap(QPixmap::fromImage(std::move(picture)));
    m_image->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(m_image, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_update = new QLabel(QString::fromLatin1(kUpdateText), this);
    m_update->setObjectName(QStringLiteral("lblUpdateSplash"));
    m_update->setAlignment(Qt::AlignCenter);
    m_update->hide();
    layout->addWidget(m_update);
    layout->addStretch(1);

    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - QPoint(kWidth / 2, kHeight / 2));

    FormCreate(fileArguments, programFolder);
}

void TLoading::FormCreate(const QStringList &fileArguments, const QString &programFolder)
{
    ApplyCommandLineRule(fileArguments);
    m_skinName = MainForm::skinForProgramFolder(programFolder);
}

void TLoading::showNow()
{
    show();
    // The window system maps the window some time after show(), and a paint before that reaches
    // nothing; the windows created next leave no moment for a later one, so the splash would
    // stay black until the main window appears. Wait, briefly and without user input, until
    // the window is exposed: handling that event paints it. Only a wait that ran out paints
    // once more, in case the event comes later than the wait.
    QElapsedTimer waited;
    waited.start();
    QTimer wake; // keeps the wait below from blocking when no event comes
    wake.start(10);
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < kExposeWaitMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    if (!(windowHandle() && windowHandle()->isExposed()))
        repaint();
}

QPixmap TLoading::picture(qreal devicePixelRatio)
{
    return QPixmap::fromImage(paintPicture(devicePixelRatio));
}

QImage TLoading::pictureCanvas(qreal devicePixelRatio)
{
    QImage image(QSize(kWidth, kPictureHeight) * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QImage TLoading::paintPicture(qreal devicePixelRatio)
{
    return paintPicture(pictureCanvas(devicePixelRatio));
}

QImage TLoading::paintPicture(QImage image)
{
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // A band in the maker's blue along the top, the drive on the left, the name on the right.
    QLinearGradient band(0, 0, kWidth, 0);
    band.setColorAt(0.0, QColor(0x1c, 0x4e, 0x8c));
    band.setColorAt(1.0, QColor(0x2b, 0x79, 0xc2));
    p.fillRect(QRectF(0, 0, kWidth, 10), band);

    AppIcons::paintDrive(p, QRectF(40, 36, 132, 176));

    QFont brand(QStringLiteral("Arial"));
    brand.setPixelSize(44);
    brand.setBold(true);
    p.setFont(brand);
    p.setPen(QColor(0x1c, 0x4e, 0x8c));
    p.drawText(QRectF(210, 46, 360, 54), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZEMO"));

    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(26);
    p.setFont(title);
    p.setPen(QColor(0x30, 0x30, 0x30));
    p.drawText(QRectF(210, 104, 360, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Q740 Link Software"));

    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(13);
    p.setFont(small);
    p.setPen(QColor(0x70, 0x70, 0x70));
    p.drawText(QRectF(210, 144, 360, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Set-up, monitoring and programming of Q740 drives"));
    p.setPen(QPen(QColor(0xd0, 0xd0, 0xd0), 1));
    p.drawLine(QPointF(210, 178), QPointF(560, 178));
    p.setPen(QColor(0x70, 0x70, 0x70));
    p.drawText(QRectF(210, 186, 360, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Loading..."));
    p.end();
    return image;
}

} // namespace q740
