#include "texts/ProgrammTexte.h"

#include "app/Kontext.h"

extern const char ostrani_programm_texte[];

const TextTabelle &ProgrammTexte()
{
    static const TextTabelle tabelle(ostrani_programm_texte);
    return tabelle;
}

QString Kontext::Text(int n) const
{
    return ProgrammTexte().text(n + Sprachbasis);
}
