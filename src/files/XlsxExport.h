#pragma once
// The export as an Excel workbook (libxlsxwriter): the header block of the
// delimited text on top (generator, source, comment, identity, record count,
// first and last record, the window's tables), then the table: record number,
// the time as a real date-time cell in the locale's short date and time,
// one column per series with its values as numbers in the series' decimals,
// error values as their text. Columns fit their contents and the rows above
// the data stay in view (frozen panes). A sheet holds at most 1,048,576 rows;
// longer data continue on further sheets, each with the table's head row.
//
// Written through a temporary file beside the target and a rename.
#include "files/DateiExport.h"
#include "files/ExportFormat.h"

namespace xlsx {
// The most rows a worksheet holds.
inline constexpr qint64 MaxZeilen = 1048576;
// The cell format of the date-time cells from the locale's order and separators.
QByteArray datumsFormat(const ExportFormat &f);
} // namespace xlsx

// `zeilenProBlatt` below MaxZeilen only for tests that show the continuation
// without a million rows.
DateiFehler XlsxSchreiben(Kontext &ctx, const QString &pfad, const ExportQuelle &quelle, const ExportFormat &format,
                          const datendatei::Fortschritt &fortschritt = {}, qint64 zeilenProBlatt = xlsx::MaxZeilen);
