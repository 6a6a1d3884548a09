#pragma once
#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;

// Qt's own texts in the program's language: the standard buttons and dialogs
// (file, print, colour, message boxes) and the names of keys in shortcuts, so
// that a German menu reads "Strg+O". The catalogues are Qt's (qtbase_<code>.qm,
// Debian package qt6-translations-l10n); without them Qt speaks English and
// the program's own texts are unaffected.
class QtUebersetzung
{
public:
    QtUebersetzung();
    ~QtUebersetzung();
    QtUebersetzung(const QtUebersetzung &) = delete;
    QtUebersetzung &operator=(const QtUebersetzung &) = delete;

    // Installs Qt's catalogue for the language base (1000 German, 2000
    // English, 3000 Czech, 5000 French) in the application, replacing one
    // installed before; false when there is none for it.
    bool laden(int sprachbasis);
    // The folders searched for the catalogues: Qt's own, then "translations"
    // beside the program (where a Windows deployment puts them).
    static QStringList ordner();
    // "de", "en", "cs" or "fr"; English for any other base.
    static QString sprachcode(int sprachbasis);

private:
    std::unique_ptr<QTranslator> m_qt;
};
