#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace q740 {
class ISettingsStore;
}

// Root of the settings keys. Only the current user's store exists; the value is kept for the
// windows that set it but does not change where settings go.
enum TRoot { rHKEY_CURRENT_USER = 0, rHKEY_LOCAL_MACHINE = 1 };

// One setting of a window's constant settings table: its default, for integers its bounds, and
// the value name. Value names are plain ASCII.
struct TKeyValueSettings_Boolean
{
    bool DefaultValue;
    const char *KeyName;
};

struct TKeyValueSettings_Integer
{
    int DefaultValue;
    int MinValue;
    int MaxValue;
    const char *KeyName;
};

struct TKeyValueSettings_String
{
    const char *DefaultValue; // UTF-8
    const char *KeyName;
};

// Keeps a window's settings as text values in the settings store, in the key Path + "\" + Section.
// Booleans are stored as "1"/"0", integers as decimal text, limited to bounds where given.
// Reading never fails (a missing or unreadable value gives the default) and writing never
// reports an error: a setting that cannot be stored is lost without a message.
class TCustomRegistry : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Path READ Path WRITE setPath)
    Q_PROPERTY(QString Section READ Section WRITE setSection)
    Q_PROPERTY(int Root READ rootValue WRITE setRootValue)
    Q_PROPERTY(int Tag READ Tag WRITE setTag)

public:
    // store: where the settings go; it outlives the component.
    explicit TCustomRegistry(q740::ISettingsStore &store, QObject *parent = nullptr);
    ~TCustomRegistry() override;

    QString Path() const { return m_Path; }
    void setPath(const QString &path) { m_Path = path; }
    QString Section() const { return m_Section; }
    void setSection(const QString &section) { m_Section = section; }
    TRoot Root() const { return m_Root; }
    void setRoot(TRoot root) { m_Root = root == rHKEY_CURRENT_USER ? rHKEY_CURRENT_USER : rHKEY_LOCAL_MACHINE; }
    QString Name() const { return objectName(); }
    void setName(const QString &name) { setObjectName(name); }
    int Tag() const { return m_Tag; }
    void setTag(int tag) { m_Tag = tag; }

    // True when the key Path + "\" + the Section property exists; it is not created. The writes
    // from Open to Close are one batch of the store: the settings file is written once, at Close.
    bool Open();
    void Close();
    bool isOpen() const { return m_open; }

    bool ReadBoolean(const QString &section, const QString &keyName, bool defaultValue) const;
    bool ReadBoolean(const QString &section, const TKeyValueSettings_Boolean &settings) const;
    void WriteBoolean(const QString &section, const QString &keyName, bool keyValue);
    void WriteBoolean(const QString &section, const TKeyValueSettings_Boolean &settings, bool keyValue);

    int ReadInteger(const QString &section, const QString &keyName, int defaultValue) const;
    // Raised to minValue, then lowered to maxValue (the default as well).
    int ReadInteger(const QString &section, const QString &keyName, int defaultValue, int minValue,
                    int maxValue) const;
    int ReadInteger(const QString &section, const TKeyValueSettings_Integer &settings) const;
    QString ReadIntegerAsString(const QString &section, const QString &keyName, int defaultValue, int minValue,
                                int maxValue) const;
    QString ReadIntegerAsString(const QString &section, const TKeyValueSettings_Integer &settings) const;
    void WriteInteger(const QString &section, const QString &keyName, int keyValue);
    void WriteInteger(const QString &section, const QString &keyName, int keyValue, int minValue, int maxValue);
    void WriteInteger(const QString &section, const TKeyValueSettings_Integer &settings, int keyValue);
    // Writes nothing when keyValue is not a whole number.
    void WriteIntegerAsString(const QString &section, const QString &keyName, const QString &keyValue,
                              int minValue, int maxValue);
    void WriteIntegerAsString(const QString &section, const TKeyValueSettings_Integer &settings,
                              const QString &keyValue);

    QString ReadString(const QString &section, const QString &keyName, const QString &defaultValue) const;
    QString ReadString(const QString &section, const TKeyValueSettings_String &settings) const;
    void WriteString(const QString &section, const QString &keyName, const QString &keyValue);
    void WriteString(const QString &section, const TKeyValueSettings_String &settings, const QString &keyValue);

    // The store key of a section: Path and section joined by one backslash.
    QString keyOf(const QString &section) const;

protected:
    QString m_Path;
    QString m_Section;
    // Not owned.
    q740::ISettingsStore &m_Registry;

private:
    q740::ISettingsStore &store() const;
    std::optional<int> readWholeNumber(const QString &section, const QString &keyName) const;
    void writeText(const QString &section, const QString &keyName, const QString &text);
    int rootValue() const { return int(m_Root); }
    void setRootValue(int root) { setRoot(TRoot(root)); }

    TRoot m_Root = rHKEY_CURRENT_USER;
    int m_Tag = 0;
    bool m_open = false;
    q740::ISettingsStore *m_batch = nullptr; // the store of the batch Open began, until Close
};

// The settings component the windows place; it adds nothing to TCustomRegistry.
class TReg : public TCustomRegistry
{
    Q_OBJECT

public:
    using TCustomRegistry::TCustomRegistry;
};
