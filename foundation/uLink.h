#pragma once

#include <QColor>
#include <QCursor>
#include <QLabel>
#include <QUrl>

#include <functional>

// A label that looks and behaves like a hyperlink: underlined and blue, the hover colour and a
// pointing hand under the mouse. A click opens URL, or, when URL is empty, emits clicked().
//
// Only web and mail links (http, https, mailto) and documents inside the program folder are
// opened; any other target (other schemes, files elsewhere, programs) is refused and logged, so a
// link text can never start a program.
class TLink : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString URL READ URL WRITE setURL)
    Q_PROPERTY(QColor HoverColor READ HoverColor WRITE setHoverColor)

public:
    // Opens a checked target; true when it could be handed to the desktop.
    using UrlOpener = std::function<bool(const QUrl &)>;

    explicit TLink(QWidget *parent = nullptr);
    explicit TLink(const QString &text, QWidget *parent = nullptr);

    QString URL() const { return FLink; }
    void setURL(const QString &link) { FLink = link; }
    QColor HoverColor() const { return FHoverColor; }
    void setHoverColor(const QColor &color) { FHoverColor = color; }

    // What opens an allowed target: the desktop's opener with the caller's waiter
    // (DesktopOpener::open, false when nothing could open the target), or a test's stand-in.
    // Without one, a click on a target is a failed link.
    void setUrlOpener(UrlOpener opener);

    // What a click does: open URL when it is allowed, emit clicked() when URL is empty.
    void Click();

    // The target a link text may open, or an empty URL when it is refused: http and https links
    // with a host, "www." addresses as http, mailto links, and existing documents (.pdf, .chm,
    // .htm, .html, .txt) whose canonical path lies inside the program folder (a relative path is
    // taken from the program folder).
    static QUrl allowedTarget(const QString &link);

signals:
    void clicked();
    // A click on a link that was not opened: refused, or the desktop could not open it.
    void linkFailed(const QString &link);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setTextColor(const QColor &color);
    QColor textColor() const;

    QString FLink;
    QColor FHoverColor;
    QColor PrevColor;
    QCursor PrevCursor;
    bool m_hadCursor = false;
    bool m_hovered = false;
    bool m_pressed = false;
    UrlOpener m_opener;
};
