#pragma once
// A numbered text table in several languages, read from the tab-separated
// form compiled into the program:
//   number <TAB> German <TAB> English <TAB> Czech <TAB> French [<TAB> Spanish]
// Lines that start with '#' and empty lines are comments. In a wording, "\n"
// stands for a line break, "\t" for a tab and "\\" for a backslash. A row with
// the number n fills entry base + n of each language (bases 1000 German,
// 2000 English, 3000 Czech, 5000 French, 4000 Spanish). A row whose number is
// written "=n" is stored under n itself, with its first wording only.
#include <QHash>
#include <QString>

class TextTabelle
{
public:
    explicit TextTabelle(const char *tsv);

    // Entry `id` (base + number). A missing entry falls back to English
    // (base 2000), then to the empty text.
    QString text(int id) const;
    bool enthaelt(int id) const { return m_texte.contains(id); }
    int anzahl(int basis) const;
    // Lines that could not be read (for a test that checks the table).
    const QStringList &fehler() const { return m_fehler; }

    static constexpr int Basen[5] = {1000, 2000, 3000, 5000, 4000};

private:
    QHash<int, QString> m_texte;
    QStringList m_fehler;
};
