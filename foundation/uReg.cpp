/*
 * Reads and writes settings as text through an ISettingsStore, under keys made of the object's
 * path and a section. Booleans are stored as "1" or "0" and integers as decimal text, parsed back
 * on reading, with the default returned when a value is missing or unparsable and min and max
 * bounds applied where given. Open starts a store batch the first time and reports whether the
 * current section's key exists; Close, also run by the destructor, ends that batch once.
 */
#include "foundation/uReg.h"

#include "platform/ISettingsStore.h"

#include <utility>

namespace {

// A stored integer: decimal digits with an optional sign; blanks around it are tolerated.
std::optional<int> parseInteger(const QString &text)
{
    bool ok = false;
    // Base 10 and trimming accept " 12 " as 12, while "1.5" or "0x10" fail and give nullopt.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Raises to minValue first, then lowers to maxValue, so when minValue exceeds maxValue the result
// is maxValue.
int raiseThenLower(int value, int minValue, int maxValue)
{
    if (value < minValue)
        value = minValue;
    if (value > maxValue)
        value = maxValue;
    return value;
}

QString keyName(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

TCustomRegistry::TCustomRegistry(q740::ISettingsStore &store, QObject *parent)
    : QObject(parent), m_Registry(store)
{
}

TCustomRegistry::~TCustomRegistry()
{
    Close();
}

q740::ISettingsStore &TCustomRegistry::store() const
{
    return m_Registry;
}

QString TCustomRegistry::keyOf(const QString &section) const
{
    QString key = m_Path;
    // Sections hang below the path after a backslash, and a path already ending in one gets no
    // second before the key is normalized.
    if (!key.endsWith(QLatin1Char('\\')))
        key += QLatin1Char('\\');
    return q740::ISettingsStore::normalizeKey(key + section);
}

bool TCustomRegistry::Open()
{
    // Only the first Open begins a batch; later calls just recheck whether the section's key
    // exists.
    if (!m_batch) {
        m_batch = &store();
        m_batch->beginBatch();
    }
    m_open = store().keyExists(keyOf(m_Section));
    return m_open;
}

void TCustomRegistry::Close()
{
    m_open = false;
    // std::exchange clears m_batch before ending it, so a second Close, such as the destructor's
    // after an explicit one, ends nothing.
    if (q740::ISettingsStore *batch = std::exchange(m_batch, nullptr))
        batch->endBatch();
}

std::optional<int> TCustomRegistry::readWholeNumber(const QString &section, const QString &keyName) const
{
    const std::optional<QString> text = store().readText(keyOf(section), keyName);
    return text ? parseInteger(*text) : std::nullopt;
}

void TCustomRegistry::writeText(const QString &section, const QString &keyName, const QString &text)
{
    // A store that cannot be written loses the setting; the windows carry on with their values.
    store().writeText(keyOf(section), keyName, text);
}

// ---- Booleans --------------------------------------------------------------------------------

bool TCustomRegistry::ReadBoolean(const QString &section, const QString &keyName, bool defaultValue) const
{
    const std::optional<int> value = readWholeNumber(section, keyName);
    // Any positive number reads as true, zero or a negative as false: "2" is true, "-1" false, and
    // "yes" falls back to the default.
    return value ? *value > 0 : defaultValue;
}

bool TCustomRegistry::ReadBoolean(const QString &section, const TKeyValueSettings_Boolean &settings) const
{
    return ReadBoolean(section, keyName(settings.KeyName), settings.DefaultValue);
}

void TCustomRegistry::WriteBoolean(const QString &section, const QString &keyName, bool keyValue)
{
    writeText(section, keyName, keyValue ? QStringLiteral("1") : QStringLiteral("0"));
}

void TCustomRegistry::WriteBoolean(const QString &section, const TKeyValueSettings_Boolean &settings, bool keyValue)
{
    WriteBoolean(section, keyName(settings.KeyName), keyValue);
}

// ---- Integers --------------------------------------------------------------------------------

int TCustomRegistry::ReadInteger(const QString &section, const QString &keyName, int defaultValue) const
{
    return readWholeNumber(section, keyName).value_or(defaultValue);
}

int TCustomRegistry::ReadInteger(const QString &section, const QString &keyName, int defaultValue, int minValue,
                                 int maxValue) const
{
    // The default is clamped too, so a default outside the bounds is never returned.
    return raiseThenLower(ReadInteger(section, keyName, defaultValue), minValue, maxValue);
}

int TCustomRegistry::ReadInteger(const QString &section, const TKeyValueSettings_Integer &settings) const
{
    return ReadInteger(section, keyName(settings.KeyName), settings.DefaultValue, settings.MinValue,
                       settings.MaxValue);
}

QString TCustomRegistry::ReadIntegerAsString(const QString &section, const QString &keyName, int defaultValue,
                                             int minValue, int maxValue) const
{
    // The text is of the clamped value, not of what is stored.
    return QString::number(ReadInteger(section, keyName, defaultValue, minValue, maxValue));
}

QString TCustomRegistry::ReadIntegerAsString(const QString &section, const TKeyValueSettings_Integer &settings) const
{
    return QString::number(ReadInteger(section, settings));
}

void TCustomRegistry::WriteInteger(const QString &section, const QString &keyName, int keyValue)
{
    writeText(section, keyName, QString::number(keyValue));
}

void TCustomRegistry::WriteInteger(const QString &section, const QString &keyName, int keyValue, int minValue,
                                   int maxValue)
{
    // Writing clamps as reading does: with bounds 0 to 10, 15 is stored as "10".
    WriteInteger(section, keyName, raiseThenLower(keyValue, minValue, maxValue));
}

void TCustomRegistry::WriteInteger(const QString &section, const TKeyValueSettings_Integer &settings, int keyValue)
{
    WriteInteger(section, keyName(settings.KeyName), keyValue, settings.MinValue, settings.MaxValue);
}

void TCustomRegistry::WriteIntegerAsString(const QString &section, const QString &keyName, const QString &keyValue,
                                           int minValue, int maxValue)
{
    // Text that is not a whole number writes nothing, leaving any stored value as it was.
    const std::optional<int> value = parseInteger(keyValue);
    if (value)
        WriteInteger(section, keyName, *value, minValue, maxValue);
}

void TCustomRegistry::WriteIntegerAsString(const QString &section, const TKeyValueSettings_Integer &settings,
                                           const QString &keyValue)
{
    WriteIntegerAsString(section, keyName(settings.KeyName), keyValue, settings.MinValue, settings.MaxValue);
}

// ---- Strings ---------------------------------------------------------------------------------

QString TCustomRegistry::ReadString(const QString &section, const QString &keyName,
                                    const QString &defaultValue) const
{
    // Only a missing value gives the default; a stored empty text is returned as empty.
    return store().readText(keyOf(section), keyName).value_or(defaultValue);
}

QString TCustomRegistry::ReadString(const QString &section, const TKeyValueSettings_String &settings) const
{
    // Descriptor defaults are decoded as UTF-8, while descriptor key names are read as Latin-1 by
    // keyName.
    return ReadString(section, keyName(settings.KeyName), QString::fromUtf8(settings.DefaultValue));
}

void TCustomRegistry::WriteString(const QString &section, const QString &keyName, const QString &keyValue)
{
    writeText(section, keyName, keyValue);
}

void TCustomRegistry::WriteString(const QString &section, const TKeyValueSettings_String &settings,
                                  const QString &keyValue)
{
    WriteString(section, keyName(settings.KeyName), keyValue);
}
