#pragma once

#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

class QLabel;

namespace q740 {

// The splash window shown while the program creates its windows: borderless, on top of the
// other windows, centred, 588 × 275 white pixels whatever the screen's text size. Creating it
// takes the file named on the command line and chooses the skin; the main window hides it at
// the end of its first show (or earlier, before the first message), and it lives until the
// program ends.
class TLoading : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 588;
    static constexpr int kHeight = 275;
    static constexpr const char *kUpdateText = "Checking for updates, please wait...";

    // fileArguments: the program's arguments that name the file to open; programFolder: where
    // the user skin is looked for; picture: the splash picture painted beforehand
    // (paintPicture), or none to paint it now. A picture painted for another device pixel ratio
    // than the window's is painted again.
    explicit TLoading(const QStringList &fileArguments, const QString &programFolder, QWidget *parent = nullptr,
                      QImage picture = {});

    QLabel *Image1() const { return m_image; }
    QLabel *lblUpdateSplash() const { return m_update; }
    // "Office2019Colorful" by default, "Office2019White" when a user skin could not be loaded.
    QString skinName() const { return m_skinName; }

    // Shows the window and paints it as soon as the window system has mapped it (at most a
    // second's wait): no events are processed while the windows are created after it.
    void showNow();

    // The picture of the splash screen.
    static QPixmap picture(qreal devicePixelRatio = 1.0);
    // The same, painted into an image: this may run on any thread once the application object
    // exists, so the start-up can paint it while it builds the tables.
    static QImage paintPicture(qreal devicePixelRatio);
    // The same, painted into an image from pictureCanvas: the image can be made on one thread
    // and painted on another.
    static QImage paintPicture(QImage image);
    // An image of the picture's size for the device pixel ratio, not yet painted.
    static QImage pictureCanvas(qreal devicePixelRatio);

private:
    void FormCreate(const QStringList &fileArguments, const QString &programFolder);

    QLabel *m_image = nullptr;
    QLabel *m_update = nullptr;
    QString m_skinName;
};

} // namespace q740
