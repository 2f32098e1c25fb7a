/*
 * Keeps report text metric-stable: install registers Liberation substitutes once, layoutFont
 * builds unhinted fonts sized in layout units, and check tells whether a family resolves to itself
 * or to an accepted substitute, caching each verdict behind a mutex.
 */
#include "platform/report/ReportFonts.h"

#include <QFontInfo>
#include <QHash>
#include <QMutex>

namespace q740 {

namespace {

// The verdict of every family asked about so far ("" when installed), locked so that a layout
// on another thread may ask as well.
struct VerdictCache
{
    QMutex mutex;
    QHash<QString, QString> verdicts;
};

VerdictCache &verdictCache()
{
    static VerdictCache cache;
    return cache;
}

} // namespace

void ReportFonts::install()
{
    // The lambda runs only on the first call; static initialisation makes later and concurrent
    // calls wait for it and then do nothing.
    static const bool done = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
        QFont::insertSubstitution(QStringLiteral("Courier"), QStringLiteral("Liberation Mono"));
        return true;
    }();
    Q_UNUSED(done);
}

QFont ReportFonts::layoutFont(const ReportFont &font)
{
    QFont f(font.family);
    // Report pixels at 96 per inch times 25 layout units, rounded and never below 1: 11 px gives
    // 275.
    f.setPixelSize(qMax(1, qRound(font.pixelSize * ReportUnits::kPerPixel96)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QString ReportFonts::check(const QString &family)
{
    // The substitutions must be registered before QFont::substitutes is consulted below.
    install();
    VerdictCache &cache = verdictCache();
    // The lock is held through the probe as well, so concurrent checks of new families run one at
    // a time.
    QMutexLocker lock(&cache.mutex);
    QHash<QString, QString> &verdicts = cache.verdicts;
    const auto known = verdicts.constFind(family);
    if (known != verdicts.constEnd())
        return known.value();

    QFont probe(family);
    probe.setPixelSize(100);
    // QFontInfo gives the family the font database actually matched, which may differ from the one
    // asked for.
    const QString resolved = QFontInfo(probe).family();
    QStringList accepted = QFont::substitutes(family);
    accepted.prepend(family);
    QString verdict;
    // The match is accepted when it is the family itself or one of its substitutes, ignoring case.
    if (!accepted.contains(resolved, Qt::CaseInsensitive)) {
        verdict = QStringLiteral("The font \"%1\" is not installed (it would be drawn with \"%2\"); "
                                 "the report is not laid out with another font.")
                      .arg(family, resolved);
        if (family == QLatin1String("Arial"))
            verdict += QStringLiteral(" Install the Liberation fonts (fonts-liberation).");
    }
    // Empty verdicts are cached too, so each family is probed once per process.
    verdicts.insert(family, verdict);
    return verdict;
}

} // namespace q740
