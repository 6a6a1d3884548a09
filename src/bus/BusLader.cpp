/*
 * Loads a bus library at run time with QLibrary and implements BusBibliothek by calling its
 * exported C functions through a table of pointers. The constructor either resolves all twenty-one
 * functions and marks the loader loaded, or records why not in m_art and m_grund and keeps no
 * pointer; fehler turns that record into a message, and laden hands out only a loader that
 * succeeded. While nothing is loaded, each call answers without touching the library: -1 for most,
 * 0 for KVReadID and GetVersionNumber, and 0 with an emptied buffer for the text calls.
 */
#include "bus/BusLader.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

// hole casts each resolved address to these types with reinterpret_cast, so each type here decides
// how the library function is called; all start null.
struct BusLader::Funktionen
{
    int16_t (*KVOpenCom)(int16_t, int32_t, int16_t) = nullptr;
    int16_t (*KVCloseCom)() = nullptr;
    int16_t (*KVTransmit)(int16_t, int16_t, int16_t *, double *, int32_t *) = nullptr;
    int16_t (*KVTransmitString)(int16_t, int16_t, int16_t *, char *, int32_t *) = nullptr;
    int16_t (*KVSysinit)(int16_t) = nullptr;
    int16_t (*KVSearchAddresses)(int16_t) = nullptr;
    int32_t (*KVReadID)(int16_t) = nullptr;
    int16_t (*KVReadAddress)(int16_t) = nullptr;
    int16_t (*KVModemInitString)(int16_t, const char *) = nullptr;
    int16_t (*KVModemOpenCom)(int16_t, int16_t, const char *) = nullptr;
    int16_t (*KVModemEnterPassword)(const char *) = nullptr;
    int16_t (*KVModemCheckLine)() = nullptr;
    int16_t (*GetUnit)(int32_t, char *) = nullptr;
    int16_t (*GetMeasurement)(int32_t, char *) = nullptr;
    int16_t (*GetType)(int32_t, char *) = nullptr;
    int16_t (*GetErrorMessageRet)(int32_t, char *) = nullptr;
    int16_t (*GetStatusMessage)(int32_t, char *) = nullptr;
    int16_t (*GetErrorMessageFL)(int32_t, char *) = nullptr;
    int16_t (*GetVersionNumber)() = nullptr;
    int16_t (*SetAdditionalDelay)(int32_t) = nullptr;
    int16_t (*SearchForComPorts)(int16_t *, int16_t *) = nullptr;
};

namespace {
// Answer of every call while no library is loaded.
constexpr int16_t KeineBibliothek = -1;

// Every name is tried even after a failure, so the message lists all missing functions at once;
// the constructor ignores the return value.
template <typename F>
bool hole(QLibrary &bibliothek, const char *name, F &ziel, QStringList &fehlend)
{
    ziel = reinterpret_cast<F>(bibliothek.resolve(name));
    if (!ziel)
        fehlend << QLatin1String(name);
    return ziel != nullptr;
}

// Tolerates a null buffer; otherwise makes it an empty C string.
void leeren(char *buffer)
{
    if (buffer)
        buffer[0] = 0;
}
} // namespace

BusLader::BusLader(const QString &pfad) : m_bibliothek(pfad), m_f(std::make_unique<Funktionen>())
{
    // An empty path is reported as such without a load attempt.
    if (pfad.isEmpty()) {
        m_art = Fehlerart::KeinName;
        return;
    }
    if (!m_bibliothek.load()) {
        m_art = Fehlerart::NichtLadbar;
        // QLibrary's message is shortened to the system's reason by systemGrund.
        m_grund = systemGrund(m_bibliothek.errorString(), pfad);
        return;
    }
    QStringList fehlend;
    Funktionen &f = *m_f;
    hole(m_bibliothek, "KVOpenCom", f.KVOpenCom, fehlend);
    hole(m_bibliothek, "KVCloseCom", f.KVCloseCom, fehlend);
    hole(m_bibliothek, "KVTransmit", f.KVTransmit, fehlend);
    hole(m_bibliothek, "KVTransmitString", f.KVTransmitString, fehlend);
    hole(m_bibliothek, "KVSysinit", f.KVSysinit, fehlend);
    hole(m_bibliothek, "KVSearchAddresses", f.KVSearchAddresses, fehlend);
    hole(m_bibliothek, "KVReadID", f.KVReadID, fehlend);
    hole(m_bibliothek, "KVReadAddress", f.KVReadAddress, fehlend);
    hole(m_bibliothek, "KVModemInitString", f.KVModemInitString, fehlend);
    hole(m_bibliothek, "KVModemOpenCom", f.KVModemOpenCom, fehlend);
    hole(m_bibliothek, "KVModemEnterPassword", f.KVModemEnterPassword, fehlend);
    hole(m_bibliothek, "KVModemCheckLine", f.KVModemCheckLine, fehlend);
    hole(m_bibliothek, "GetUnit", f.GetUnit, fehlend);
    hole(m_bibliothek, "GetMeasurement", f.GetMeasurement, fehlend);
    hole(m_bibliothek, "GetType", f.GetType, fehlend);
    hole(m_bibliothek, "GetErrorMessageRet", f.GetErrorMessageRet, fehlend);
    hole(m_bibliothek, "GetStatusMessage", f.GetStatusMessage, fehlend);
    hole(m_bibliothek, "GetErrorMessageFL", f.GetErrorMessageFL, fehlend);
    hole(m_bibliothek, "GetVersionNumber", f.GetVersionNumber, fehlend);
    hole(m_bibliothek, "SetAdditionalDelay", f.SetAdditionalDelay, fehlend);
    hole(m_bibliothek, "SearchForComPorts", f.SearchForComPorts, fehlend);
    // When any function is missing, all pointers are reset and the library unloaded, so no pointer
    // into unloaded code survives; m_geladen stays false and every call gives its not-loaded
    // answer.
    if (!fehlend.isEmpty()) {
        m_art = Fehlerart::FunktionFehlt;
        m_grund = fehlend.join(QStringLiteral(", "));
        *m_f = Funktionen{};
        m_bibliothek.unload();
        return;
    }
    m_geladen = true;
    m_art = Fehlerart::Keiner;
}

QString BusLader::fehler() const
{
    const QString anzeige = QDir::toNativeSeparators(m_bibliothek.fileName());
    switch (m_art) {
    case Fehlerart::Keiner: return QString();
    case Fehlerart::KeinName: return QStringLiteral("No bus library was named.");
    case Fehlerart::NichtLadbar: return QStringLiteral("The bus library %1 could not be loaded: %2").arg(anzeige, m_grund);
    case Fehlerart::FunktionFehlt: return QStringLiteral("The bus library %1 lacks: %2").arg(anzeige, m_grund);
    }
    // Reached only for an m_art value outside the enumeration.
    return QString();
}

QString BusLader::systemGrund(const QString &meldung, const QString &pfad)
{
    // The loader's message repeats the path ("Cannot load library P: (P: reason)");
    // the system's reason is what follows the last mention of the file.
    QString grund = meldung;
    // With pfad "/opt/kv.so" and the message "Cannot load library /opt/kv.so: (/opt/kv.so: file
    // not found)", the last "kv.so: " is the inner one, the rest is "file not found)", and the
    // unmatched ")" is chopped, leaving "file not found"; if nothing is left the whole message is
    // kept.
    const QString name = QFileInfo(pfad).fileName();
    const qsizetype stelle = name.isEmpty() ? -1 : grund.lastIndexOf(name + QStringLiteral(": "));
    if (stelle >= 0)
        grund = grund.mid(stelle + name.size() + 2);
    grund = grund.trimmed();
    if (grund.endsWith(QLatin1Char(')')) && !grund.contains(QLatin1Char('(')))
        grund.chop(1);
    return grund.isEmpty() ? meldung : grund;
}

// QLibrary does not unload when destroyed, so this unloads a loaded library; a failed one was
// already unloaded or never loaded.
BusLader::~BusLader()
{
    if (m_geladen)
        m_bibliothek.unload();
}

// On failure the loader is discarded and its message goes to fehler only when the caller passed
// one.
std::unique_ptr<BusLader> BusLader::laden(const QString &pfad, QString *fehler)
{
    auto lader = std::make_unique<BusLader>(pfad);
    if (lader->geladen())
        return lader;
    if (fehler)
        *fehler = lader->fehler();
    return nullptr;
}

// Each forwarding call checks m_geladen first, since the table holds null pointers whenever
// loading failed.
int16_t BusLader::KVOpenCom(int16_t port, int32_t baud, int16_t converter)
{
    return m_geladen ? m_f->KVOpenCom(port, baud, converter) : KeineBibliothek;
}
int16_t BusLader::KVCloseCom() { return m_geladen ? m_f->KVCloseCom() : KeineBibliothek; }
int16_t BusLader::KVTransmit(int16_t address, int16_t command, int16_t *status, double *value, int32_t *number)
{
    return m_geladen ? m_f->KVTransmit(address, command, status, value, number) : KeineBibliothek;
}
int16_t BusLader::KVTransmitString(int16_t address, int16_t command, int16_t *status, char *buffer, int32_t *number)
{
    return m_geladen ? m_f->KVTransmitString(address, command, status, buffer, number) : KeineBibliothek;
}
int16_t BusLader::KVSysinit(int16_t address) { return m_geladen ? m_f->KVSysinit(address) : KeineBibliothek; }
int16_t BusLader::KVSearchAddresses(int16_t mode) { return m_geladen ? m_f->KVSearchAddresses(mode) : KeineBibliothek; }
// Unlike the other KV calls, KVReadID answers 0 when nothing is loaded.
int32_t BusLader::KVReadID(int16_t index) { return m_geladen ? m_f->KVReadID(index) : 0; }
int16_t BusLader::KVReadAddress(int16_t index) { return m_geladen ? m_f->KVReadAddress(index) : KeineBibliothek; }
int16_t BusLader::KVModemInitString(int16_t port, const char *text)
{
    return m_geladen ? m_f->KVModemInitString(port, text) : KeineBibliothek;
}
int16_t BusLader::KVModemOpenCom(int16_t port, int16_t converter, const char *dial)
{
    return m_geladen ? m_f->KVModemOpenCom(port, converter, dial) : KeineBibliothek;
}
int16_t BusLader::KVModemEnterPassword(const char *password)
{
    return m_geladen ? m_f->KVModemEnterPassword(password) : KeineBibliothek;
}
int16_t BusLader::KVModemCheckLine() { return m_geladen ? m_f->KVModemCheckLine() : KeineBibliothek; }

// Text calls: the buffer is the caller's 256 bytes; a library that writes no
// closing zero still leaves a terminated text.
#define OSTRANI_TEXTRUF(name)                                                                                          \
    int16_t BusLader::name(int32_t index, char *buffer)                                                                \
    {                                                                                                                  \
        if (!m_geladen || !buffer) {                                                                                   \
            leeren(buffer);                                                                                            \
            return 0;                                                                                                  \
        }                                                                                                              \
        const int16_t n = m_f->name(index, buffer);                                                                    \
        buffer[kv::PufferGroesse - 1] = 0;                                                                             \
        return std::clamp<int16_t>(n, 0, kv::PufferGroesse - 1);                                                       \
    }
// Each use defines one text call. After the library writes, the last buffer byte is forced to zero
// and the returned length clamped to 0 through kv::PufferGroesse - 1, so a negative or oversized
// count from the library still gives callers a length within the buffer.
OSTRANI_TEXTRUF(GetUnit)
OSTRANI_TEXTRUF(GetMeasurement)
OSTRANI_TEXTRUF(GetType)
OSTRANI_TEXTRUF(GetErrorMessageRet)
OSTRANI_TEXTRUF(GetStatusMessage)
OSTRANI_TEXTRUF(GetErrorMessageFL)
#undef OSTRANI_TEXTRUF

int16_t BusLader::GetVersionNumber() { return m_geladen ? m_f->GetVersionNumber() : 0; }
int16_t BusLader::SetAdditionalDelay(int32_t milliseconds)
{
    return m_geladen ? m_f->SetAdditionalDelay(milliseconds) : KeineBibliothek;
}
// Without a library the count is set to 0 and ports is left alone. After the call the count is
// clamped to 0 through kv::PortListe, so callers reading that many ports stay within the list; the
// return code passes through unchanged.
int16_t BusLader::SearchForComPorts(int16_t *ports, int16_t *count)
{
    if (!m_geladen) {
        if (count)
            *count = 0;
        return KeineBibliothek;
    }
    const int16_t r = m_f->SearchForComPorts(ports, count);
    if (count)
        *count = std::clamp<int16_t>(*count, 0, kv::PortListe);
    return r;
}
