/*
 * Checks that LocaleWerteAus reads four values from six Qt locales: the date order code, the date
 * separator, the time separator and the decimal separator. Each row holds one locale and its
 * expected values, and each failure names the locale.
 */
#include "platform/SystemLocale.h"

#include <gtest/gtest.h>

TEST(SystemLocale, DateOrderSeparatorsAndDecimal)
{
    struct Fall { const char *locale; int ordnung; const char *datum; const char *zeit; const char *dezimal; };
    const Fall faelle[] = {
        {"de_DE", 1, ".", ":", ","},
        {"en_US", 0, "/", ":", "."},
        {"en_GB", 1, "/", ":", "."},
        {"fr_FR", 1, "/", ":", ","},
        {"cs_CZ", 1, ".", ":", ","},
        {"sv_SE", 2, "-", ":", ","},
    };
    for (const auto &f : faelle) {
        const LocaleWerte w = LocaleWerteAus(QLocale(QString::fromLatin1(f.locale)));
        EXPECT_EQ(w.iDate, f.ordnung) << f.locale;
        EXPECT_EQ(w.sDate, QString::fromUtf8(f.datum)) << f.locale;
        EXPECT_EQ(w.sTime, QString::fromUtf8(f.zeit)) << f.locale;
        EXPECT_EQ(w.sDecimal, QString::fromUtf8(f.dezimal)) << f.locale;
    }
}
