#pragma once
// The report engine: reads a report template (a ".rpt" file in our own text format, described in
// reports/README.md), fills it from the program's connection (or a capture file) and lays it out in pages for the
// preview window, the printer, a PDF file or plain text. ControlReporte is the report control of
// the main window (`CReport`) that `Ejecuta_Reporte` drives.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QPagedPaintDevice;

// A formula's value, or a literal of a selection formula.
struct ValorReporte {
    enum class Tipo { Nulo, Texto, Numero, Logico, Fecha, Fecha_Hora };
    Tipo tipo = Tipo::Nulo;
    QString texto;  // the text; the number's digits; "true"/"false"; ISO date or date-time
};

// Reads a value as callers write it: 'x' or "x", plain text, a number, True/False, Date(y,m,d),
// DateTime(y,m,d) or DateTime(y,m,d,h,m,s); nothing, or Null unquoted, is Null. False, with the reason, for a date
// that does not exist or a malformed Date/DateTime.
bool Lee_Valor_Reporte(const QString& texto, ValorReporte& valor, QString& error);

// A selection formula turned into an SQL condition: every value is a bound parameter, numbered
// from primer_parametro. columna resolves {TABLE.COLUMN} to the exact name of a column of the
// report's rows, or "" when the report has no such column; the condition names that column as
// q."name". False, with the reason in Spanish, for anything the formula grammar does not know.
struct CondicionSQL {
    QString sql;
    QList<QVariant> valores;
};
bool Traduce_Formula_Seleccion(const QString& formula, int primer_parametro,
                               const std::function<QString(const QString& tabla, const QString& columna)>& columna,
                               CondicionSQL& resultado, QString& error);

// The PDF file that stands in for the printer: the environment variable KVL_IMPRESORA_PDF, else
// the setting "Impresion" / "Archivo_PDF"; "" when printing goes to the printer.
QString Archivo_Impresion_PDF();

// The folder that keeps the printings as PDF files on a computer without a printer: the
// environment variable KVL_CARPETA_IMPRESION, else the setting "Impresion" / "Carpeta_PDF", else
// "Korvel/impresiones" in the user's data folder (~/.local/share).
QString Carpeta_Impresion_PDF();

// Draws a printing on the PDF file of Archivo_Impresion_PDF when one is named, else on the
// printer; without any printer, on a new PDF file of Carpeta_Impresion_PDF, saying which. False
// only when a PDF file could not be written, which has been shown.
bool Imprime_En_Impresora(const QString& titulo, const std::function<bool(QPagedPaintDevice&)>& dibuja);

enum class Destino_Reporte { Ventana, Impresora };

// The report control. Its properties keep their values from one report to the next.
class ControlReporte {
public:
    ControlReporte();
    ~ControlReporte();
    ControlReporte(const ControlReporte&) = delete;
    ControlReporte& operator=(const ControlReporte&) = delete;

    // Formula slots, each "NAME=value" or empty; indexed from 0.
    QStringList Formulas;
    // Stored-procedure parameter slots, indexed from 0: parameter n of the template is slot n - 1.
    QStringList StoredProcParam;
    // The engine keeps no data with a template: every run reads fresh rows.
    bool DiscardSavedData = true;
    QString WindowTitle;
    QString SelectionFormula;
    Destino_Reporte Destination = Destino_Reporte::Ventana;
    Qt::WindowStates WindowState = Qt::WindowMaximized;
    // "" is the program's own connection; otherwise a capture file, "DSN=" a capture-file data
    // source, ";DBQ=" and the file's path (the report control's "<CRWDC>DBQ=" may precede the
    // path). Any other text is refused.
    QString Connect;
    QString ReportFileName;
    // Rows read by the last run.
    int RecordsRead = 0;

    // Runs the report to its destination (a preview window that has rows to show, or the printer
    // or its PDF file). False when it could not run; the reason has been shown.
    bool Ejecuta();

    // The last run's layout as plain text, one line per band line, pages separated by a line
    // holding only "\f".
    QString Texto() const;
    int Paginas() const;
    // Draws the last run's pages on a device (a QPdfWriter or a QPrinter); false when the device
    // cannot be painted on.
    bool Dibuja(QPagedPaintDevice& dispositivo) const;

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};

// The program's report control, owned by the frame (the main windows' `CReport` by default).
ControlReporte& Control_Reporte_Programa();
