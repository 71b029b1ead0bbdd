#pragma once
// Shelf and product labels. Which printer is installed follows from the layout file found in the
// program folder: a Datamax printer fed its command stream on "LPT1:" or COM1, a TSC printer
// driven through our stand-in for its printer library, or any other printer fed a text template.
//
// A label that cannot be sent is told to the user in a box, saying why.
//
// Our ports, in the settings store (section "Impresion"): "LPT1" is the printer device path
// (default /dev/usb/lp0), "COM1" the serial port (default /dev/ttyS0) with its line in
// "COM1_Configuracion" (default "9600,n,8,1": speed, parity n/e/o/m/s, data bits, stop bits).
// Either port may name a plain file, which then receives the bytes. TSC layouts give distances in
// millimetres; the printer receives them times 8 (its dots), as decimal text.
#include <QString>
#include <QStringList>

#include <memory>

// Prints copies labels with the layout file asked for (normally "Datamax.txt"), falling back to
// "Otra_Impresora_CB.txt" and then "Tsc.txt"; archivo_formato becomes the name actually used.
// codigo is printed as "ID: " + codigo (Datamax only); an empty text leaves its record out.
void Imprime_Etiqueta(const QString& codigo, const QString& barras, const QString& descripcion, int copias,
                      QString& archivo_formato);

// The most labels one print may ask of the printer that a layout file describes (its name decides,
// as in Imprime_Etiqueta): a Datamax quantity has at most five digits, a TSC print at most nine,
// and a template takes any whole number.
qint64 Maximo_Etiquetas(const QString& archivo_formato);
// False, after telling the user, when that printer cannot take so many labels in one print.
bool Etiquetas_Aceptadas(qint64 copias, const QString& archivo_formato);

// A label file of the program folder, where the layout windows write and the printing reads.
QString Ruta_Archivo_Etiqueta(const QString& nombre);
// The lines of a label file as the printing reads them: ANSI text, lines ended by CR LF or a lone
// CR, and by a lone LF too when lf_termina (a template may carry LF as a printer code of its own).
// Empty when the file cannot be read.
QStringList Lee_Lineas_Etiqueta(const QString& ruta, bool lf_termina);
// Creates or replaces a label file with the text in the ANSI code page, whole or not at all; when
// it cannot be written the user is told so and the answer is false.
bool Graba_Archivo_Etiqueta(const QString& ruta, const QString& texto);

// Fills the template's placeholders and sends it once to "LPT1:".
void Imprime_Plantilla(const QString& barras, const QString& descripcion, int copias, const QString& plantilla);

// Prints on the TSC printer that the layout names; the description takes one or two lines. A
// label not printed (no printer named, one refused, one that did not take it) is told in a box.
void Imprime_TSC(const QString& barras, const QString& descripcion, const QString& copias, const QString& formato);

// The TSC printer library's operations, writing TSPL. Arguments are text, as the library takes
// them; numbers reach the printer only when they read as numbers, and texts are quoted so that no
// value can end its command. Commands are gathered between openport and closeport and sent as one
// job.
class ImpresoraTSC {
public:
    ImpresoraTSC();
    ~ImpresoraTSC();
    ImpresoraTSC(const ImpresoraTSC&) = delete;
    ImpresoraTSC& operator=(const ImpresoraTSC&) = delete;

    // The printer: a character device under /dev/, a print file whose name ends in ".prn" (not a
    // link), or a print queue fed through "lp -d <queue> -o raw" (Cola_Impresion). Anything else is
    // refused, and the calls up to closeport then print nothing.
    bool openport(const QString& impresora);
    // Sizes and distances in millimetres; sensor "1" is a black mark, anything else a gap; the
    // offset shifts the gap or mark.
    void setup(const QString& ancho, const QString& alto, const QString& velocidad, const QString& densidad,
               const QString& sensor, const QString& separacion, const QString& desplazamiento);
    void clearbuffer();
    // Positions and height in printer dots.
    void barcode(const QString& x, const QString& y, const QString& tipo, const QString& alto,
                 const QString& legible, const QString& rotacion, const QString& estrecha, const QString& ancha,
                 const QString& codigo);
    void printerfont(const QString& x, const QString& y, const QString& fuente, const QString& rotacion,
                     const QString& mag_x, const QString& mag_y, const QString& texto);
    void printlabel(const QString& juegos, const QString& copias);
    // Sends the job; false when the printer could not take it.
    bool closeport();

    // A print queue name that may reach lp: letters, digits, "_", "-" and ".", starting with a
    // letter or digit, at most 127 characters.
    static bool Es_Nombre_Cola(const QString& nombre);
    // The print queue a layout's printer name stands for: a queue of this computer named so, or
    // the one the print system describes so (the printer's model, as "TSC TTP-244 Plus"), else
    // the name itself when it may reach lp; empty when none.
    static QString Cola_Impresion(const QString& nombre);

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};
