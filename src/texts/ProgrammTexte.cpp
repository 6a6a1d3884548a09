/*
 * Builds the program's text table once, on first use, and hands out that one instance.
 */
#include "texts/ProgrammTexte.h"

extern const char ostrani_programm_texte[];

const TextTabelle &ProgrammTexte()
{
    static const TextTabelle tabelle(ostrani_programm_texte);
    return tabelle;
}
