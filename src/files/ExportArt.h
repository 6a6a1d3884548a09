#pragma once
// The three forms an export can take: the delimited text (header block,
// padded numbers, the code page of the language), an Excel workbook, and a
// CSV file for programs (UTF-8, one header row, ISO times). One call writes
// any of them; the file dialog's filter and the file name's ending follow
// the form.
#include "files/DateiExport.h"

#include <QString>

enum class ExportArt { Text = 0, Arbeitsmappe = 1, CsvProgramme = 2 };

// From the stored setting (Einstellungen::ExportFileFormat); anything else is Text.
ExportArt ExportArtAus(int einstellung);

// Writes `quelle` in the form `art`; `format` matters to the delimited text
// and gives the workbook its date order and separators.
DateiFehler ExportSchreibenAls(ExportArt art, Kontext &ctx, const QString &pfad, const ExportQuelle &quelle,
                               const ExportFormat &format, const datendatei::Fortschritt &fortschritt = {});

// The save dialog's filter and the file name's ending ("csv", "xlsx").
QString ExportFilter(const Kontext &ctx, ExportArt art);
QString ExportEndung(ExportArt art);
// The file name the export's save dialog suggests for a window titled
// `caption`: a data file's path keeps its folder and loses its ".lx1" or
// ".lxf"; a logger's title becomes a name (characters a file name cannot
// hold become "_"); the export's ending follows.
QString ExportVorschlag(const QString &caption, ExportArt art);
