#include "platform/report/XlsxWriterLibrary.h"

#include <QDebug>
#include <QFile>

#include <dlfcn.h>

#include <mutex>

// The build names the library, with its own fallback when the name cannot be read.
#ifndef Q740_XLSXWRITER_SONAME
#error "Q740_XLSXWRITER_SONAME: the build names the spreadsheet library's run-time name"
#endif

namespace q740 {

namespace {

struct Loaded
{
    std::mutex mutex;
    QString nameOverride;
    QString name; // of the library the table below was resolved from; empty: none yet
    XlsxWriterFunctions functions;
};

Loaded &loaded()
{
    static Loaded state;
    return state;
}

QString dlErrorText()
{
    const char *text = dlerror();
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("unknown reason");
}

// Resolves every function of the list into the table; false with the name of the first one missing.
bool resolve(void *handle, XlsxWriterFunctions &table, QString &missing)
{
#define Q740_XLSXWRITER_RESOLVE(fn)                                                                         \
    table.fn = reinterpret_cast<decltype(table.fn)>(dlsym(handle, #fn));                                  \
    if (!table.fn) {                                                                                      \
        missing = QStringLiteral(#fn);                                                                    \
        return false;                                                                                     \
    }
    Q740_XLSXWRITER_FUNCTIONS(Q740_XLSXWRITER_RESOLVE)
#undef Q740_XLSXWRITER_RESOLVE
    return true;
}

} // namespace

QString XlsxWriterLibrary::libraryName()
{
    return QStringLiteral(Q740_XLSXWRITER_SONAME);
}

void XlsxWriterLibrary::setLibraryName(const QString &name)
{
    Loaded &state = loaded();
    const std::lock_guard lock(state.mutex);
    state.nameOverride = name;
}

const XlsxWriterFunctions *XlsxWriterLibrary::functions(QString &error)
{
    Loaded &state = loaded();
    const std::lock_guard lock(state.mutex);
    const QString name = state.nameOverride.isEmpty() ? libraryName() : state.nameOverride;
    if (state.name == name)
        return &state.functions;

    // RTLD_NOW: a library that cannot bind its own dependencies fails here, not in the middle of a
    // workbook. It is never closed: the pointers handed out stay valid for the process.
    void *handle = dlopen(QFile::encodeName(name).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = QStringLiteral("The spreadsheet library %1 could not be loaded (%2). Spreadsheet export needs "
                               "libxlsxwriter installed.")
                    .arg(name, dlErrorText());
        qWarning().noquote() << error;
        return nullptr;
    }
    XlsxWriterFunctions table;
    QString missing;
    if (!resolve(handle, table, missing)) {
        error = QStringLiteral("The spreadsheet library %1 lacks the function %2; it may be an older version than "
                               "the program was built for.")
                    .arg(name, missing);
        qWarning().noquote() << error;
        dlclose(handle);
        return nullptr;
    }
    state.functions = table;
    state.name = name;
    return &state.functions;
}

} // namespace q740
