/*
 * Turns a product's code, barcode and description into the bytes a label printer takes, and sends
 * them. The name of the layout file decides the route: a template with placeholders, TSPL
 * commands, or else a Datamax record stream built from key=value lines. Templates and Datamax
 * streams go to the ports named in the configuration, while TSPL commands pile up in an
 * ImpresoraTSC and leave as one job when its port closes. Quantities are checked against the limit
 * of the chosen route before anything is built, and failures are reported to the user.
 */
#include "labels/Etiquetas.h"

#include "frame/db/Decimal.h"
#include "frame/db/Literales.h"
#include "frame/ui/Sistema.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSerialPort>
#include <QtGlobal>

#include <sys/stat.h>

#include <limits>
#include <utility>

namespace {

const QString Seccion = QStringLiteral("Impresion");
constexpr char STX = '\x02';
constexpr char CR = '\r';
const QByteArray CRLF = QByteArrayLiteral("\r\n");
// A TSC label's description line holds 27 characters; a longer description takes two lines.
constexpr int Largo_Linea_TSC = 27;

// Layout files are in the system's ANSI code page. Latin-1 stands in for it: it keeps every byte
// of the files, and the label texts reach the printers one byte a character.
QByteArray Ansi(const QString& texto) { return texto.toLatin1(); }

// Lines as the system reads them: CR LF or CR ends a line. A lone LF ends one only where asked,
// because a template may carry it as a printer code of its own.
QList<QByteArray> Lineas(const QByteArray& bytes, bool lf_termina)
{
    // An empty line between two terminators is kept, but nothing is added after the last
    // terminator: "a", CR LF, CR LF, "b" gives three lines, the second empty, with or without a
    // final CR LF.
    QList<QByteArray> lineas;
    QByteArray actual;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '\r' || (c == '\n' && lf_termina)) {
            lineas.append(actual);
            actual.clear();
            // Skips the LF of a CR LF pair, which would otherwise end a second, empty line or,
            // where LF is kept, open the next line with a stray byte.
            if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n') ++i;
        } else {
            actual += c;
        }
    }
    if (!actual.isEmpty()) lineas.append(actual);
    return lineas;
}

// Key before the first "=", value the rest of the line unchanged; the last line of a key counts.
using Formato_Etiqueta = QHash<QByteArray, QByteArray>;

// A file that cannot be opened gives an empty table, and a key that is absent reads as an empty
// value, so callers cannot tell the two apart. Lines without "=" are passed over; keys are
// compared byte for byte, blanks and case included.
Formato_Etiqueta Lee_Formato(const QString& ruta)
{
    Formato_Etiqueta formato;
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) return formato;
    // A layout edited by hand here may end its lines in LF alone; the key files have no LF of their own.
    for (const QByteArray& linea : Lineas(archivo.readAll(), true)) {
        const qsizetype igual = linea.indexOf('=');
        if (igual >= 0) formato.insert(linea.left(igual), linea.mid(igual + 1));
    }
    return formato;
}

// Positions are padded with zeros, "35" to "0035", because the Datamax records put their fields
// side by side with no separator.
QByteArray Cuatro_Digitos(const QByteArray& valor)
{
    return Ansi(Formatea_Texto_Numero(QString::fromLatin1(valor), QStringLiteral("0000")));
}

// Builds the whole stream: a header with dot size and bold switch, one record per text that is not
// empty, then the quantity and the closing "E". Empty texts leave their record out altogether. The
// order of the fields inside a record is its only structure, so none may be moved or dropped.
QByteArray Flujo_Datamax(const Formato_Etiqueta& f, const QString& codigo, const QString& barras, const QString& descripcion,
                         int copias)
{
    const QByteArray des_y = Cuatro_Digitos(f.value("DES_Y"));
    const QByteArray des_x = Cuatro_Digitos(f.value("DES_X"));
    const QByteArray cbar_y = Cuatro_Digitos(f.value("CBAR_Y"));
    const QByteArray cbar_x = Cuatro_Digitos(f.value("CBAR_X"));
    const QByteArray registro_descripcion = f.value("DES_ROTACION") + f.value("DES_TPO") + f.value("DES_MW") +
                                            f.value("DES_MH") + f.value("DES_FONT") + des_y + des_x +
                                            Ansi(descripcion) + CR;

    QByteArray flujo;
    flujo += STX;
    flujo += "e";
    flujo += CR;
    flujo += STX;
    flujo += "L";
    flujo += CR;
    flujo += "D" + f.value("GEN_PUNTOS") + CR;
    flujo += (f.value("GEN_BOLD") == "1" ? "FB+" : "FB-");
    flujo += CR;
    if (!descripcion.isEmpty()) flujo += registro_descripcion;
    if (!barras.isEmpty()) {
        flujo += f.value("CBAR_ROTACION") + f.value("CBAR_TPO") + f.value("CBAR_MW") + f.value("CBAR_MH") +
                 f.value("CBAR_ALTO") + cbar_y + cbar_x;
        if (f.value("CBAR_TPO") == "E") flujo += "B";
        flujo += Ansi(barras) + CR;
    }
    // With GEN_DOBLE the same record is sent a second time, at the same position as the first.
    if (f.value("GEN_DOBLE") == "1" && !descripcion.isEmpty()) flujo += registro_descripcion;
    if (!codigo.isEmpty()) {
        // The code goes 25 rows below the description; a row that is not a number counts as 0.
        bool es_numero = false;
        const qlonglong fila = des_y.toLongLong(&es_numero);
        // With DES_Y at "0100" the code's row is 100 + 25 = 125, written "0125". The column is the
        // description's own, so both texts start at the same place.
        const QByteArray fila_codigo =
            Cuatro_Digitos(QByteArray::number((es_numero ? fila : 0) + 25));
        flujo += f.value("DES_ROTACION") + "2" + f.value("DES_MW") + "1" + f.value("DES_FONT") + fila_codigo +
                 des_x + "ID: " + Ansi(codigo) + CR;
    }
    // At least one label is asked for, even for zero or negative copies. The padding sets a
    // minimum width and cuts nothing: 12 gives "Q0012" and 12345 gives "Q12345".
    flujo += "Q" + QByteArray::number(copias < 1 ? 1 : copias).rightJustified(4, '0') + CR + "E";
    if (f.value("GEN_FEED") == "1") {
        flujo += STX;
        flujo += "F";
    }
    return flujo;
}

// Only character devices count. stat follows links, so a link to a printer device is accepted as
// the device itself.
bool Es_Dispositivo(const QString& ruta)
{
    struct stat datos {};
    return ::stat(QFile::encodeName(ruta).constData(), &datos) == 0 && S_ISCHR(datos.st_mode);
}

// A device, or a plain file standing in for it (tests, print to file). A missing path becomes a
// file, except under /dev/, where it means the printer is not connected. A file receives each
// label after the ones before, as the printer would.
bool Escribe_Archivo(const QString& ruta, const QByteArray& bytes)
{
    const QFileInfo info(ruta);
    if (info.exists() ? !(info.isFile() || Es_Dispositivo(ruta)) : ruta.startsWith(QLatin1String("/dev/")))
        return false;
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    // The write alone may only fill QFile's buffer; the flush is what brings out a device that
    // refuses the bytes, so both must succeed.
    const bool escrito = archivo.write(bytes) == bytes.size() && archivo.flush();
    archivo.close();
    return escrito;
}

// The defaults match the text used when COM1_Configuracion is not set, so a setting that is empty
// or partly unreadable still gives a usable line.
struct Linea_Serie {
    qint32 velocidad = 9600;
    QSerialPort::Parity paridad = QSerialPort::NoParity;
    QSerialPort::DataBits bits = QSerialPort::Data8;
    QSerialPort::StopBits parada = QSerialPort::OneStop;
};

// "9600,n,8,1", as serial lines are written on the port controls; a part that does not read keeps
// its default.
Linea_Serie Lee_Linea_Serie(const QString& texto)
{
    // "19200,e" gives 19200 baud and even parity, and keeps 8 data bits and one stop bit because
    // those parts are absent.
    Linea_Serie linea;
    const QStringList partes = texto.split(QLatin1Char(','));
    bool ok = false;
    if (partes.size() > 0) {
        const int velocidad = partes.at(0).trimmed().toInt(&ok);
        if (ok && velocidad > 0) linea.velocidad = velocidad;
    }
    if (partes.size() > 1) {
        const QString paridad = partes.at(1).trimmed().toLower();
        if (paridad == QLatin1String("e")) linea.paridad = QSerialPort::EvenParity;
        else if (paridad == QLatin1String("o")) linea.paridad = QSerialPort::OddParity;
        else if (paridad == QLatin1String("m")) linea.paridad = QSerialPort::MarkParity;
        else if (paridad == QLatin1String("s")) linea.paridad = QSerialPort::SpaceParity;
    }
    if (partes.size() > 2) {
        const int bits = partes.at(2).trimmed().toInt(&ok);
        // The values of QSerialPort::DataBits are the bit counts themselves, 5 to 8, so the range
        // check is what makes the cast valid.
        if (ok && bits >= 5 && bits <= 8) linea.bits = static_cast<QSerialPort::DataBits>(bits);
    }
    if (partes.size() > 3) {
        const QString parada = partes.at(3).trimmed();
        if (parada == QLatin1String("2")) linea.parada = QSerialPort::TwoStop;
        else if (parada == QLatin1String("1.5")) linea.parada = QSerialPort::OneAndHalfStop;
    }
    return linea;
}

// Blocks the caller until the bytes have gone out or a wait of five seconds ends without progress.
// Bytes still queued after the loop count as a failure, even though the write accepted them.
bool Escribe_Serie(const QString& ruta, const QByteArray& bytes)
{
    const Linea_Serie linea =
        Lee_Linea_Serie(Lee_Configuracion(Seccion, QStringLiteral("COM1_Configuracion"), QStringLiteral("9600,n,8,1")));
    QSerialPort puerto;
    puerto.setPortName(ruta);
    puerto.setBaudRate(linea.velocidad);
    puerto.setParity(linea.paridad);
    puerto.setDataBits(linea.bits);
    puerto.setStopBits(linea.parada);
    puerto.setFlowControl(QSerialPort::NoFlowControl);
    if (!puerto.open(QIODevice::WriteOnly)) return false;
    const bool aceptado = puerto.write(bytes) == bytes.size();
    // No event loop runs here: the bytes leave only while we wait for them.
    while (puerto.bytesToWrite() > 0 && puerto.waitForBytesWritten(5000)) {
    }
    const bool escrito = aceptado && puerto.bytesToWrite() == 0;
    puerto.close();
    return escrito;
}

const QString No_Impresa = QStringLiteral("No se imprimió la etiqueta: ");

// A port that fails is told to the user, with the path its setting names.
void Envia_LPT1(const QByteArray& bytes)
{
    const QString ruta = Lee_Configuracion(Seccion, QStringLiteral("LPT1"), QStringLiteral("/dev/usb/lp0"));
    if (!Escribe_Archivo(ruta, bytes))
        Muestra_Error(No_Impresa + QStringLiteral("no se pudo escribir en la impresora LPT1 (") + ruta + QStringLiteral("). REVISE LA IMPRESORA"));
}

// The serial settings are applied only when the path is a character device; any other path goes
// through the plain file route, which also refuses a missing /dev/ entry.
void Envia_COM1(const QByteArray& bytes)
{
    const QString ruta = Lee_Configuracion(Seccion, QStringLiteral("COM1"), QStringLiteral("/dev/ttyS0"));
    const bool escrito = Es_Dispositivo(ruta) ? Escribe_Serie(ruta, bytes) : Escribe_Archivo(ruta, bytes);
    if (!escrito)
        Muestra_Error(No_Impresa + QStringLiteral("no se pudo escribir en la impresora COM1 (") + ruta + QStringLiteral("). REVISE LA IMPRESORA"));
}

// A number as TSPL takes it; anything else leaves the parameter empty, so a layout value can
// never add a command of its own.
QByteArray Numero_TSPL(const QString& valor)
{
    // "12.5" and "-3" pass; "12,5", ".5" and "+3" do not, and their parameter stays empty between
    // its commas, so the parameters after it keep their places.
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    const QString texto = valor.trimmed();
    return numero.match(texto).hasMatch() ? Ansi(texto) : QByteArray();
}

// A quoted TSPL text: a quote is written as the printer's escape \["], and line codes as blanks.
QByteArray Texto_TSPL(const QString& valor)
{
    // The cast to unsigned matters: where char is signed, accented Latin-1 letters are negative
    // and would be turned into blanks by the comparison with 0x20.
    QByteArray texto = "\"";
    for (const char c : Ansi(valor)) {
        if (c == '"') texto += "\\[\"]";
        else if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') texto += ' ';
        else texto += c;
    }
    texto += '"';
    return texto;
}

// Hands the job to the lp command on its standard input, with "raw" so that the print system
// passes the commands on unconverted. Success means that lp took the job into the queue, not that
// a label came out. The caller is blocked meanwhile, for up to a minute once lp has started.
bool Envia_Cola(const QString& cola, const QByteArray& trabajo)
{
    QProcess lp;
    lp.setProcessChannelMode(QProcess::MergedChannels);
    // The queue name is one argument of its own: no shell ever reads it.
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), cola, QStringLiteral("-o"), QStringLiteral("raw")});
    if (!lp.waitForStarted(10000)) return false;
    lp.write(trabajo);
    // Closing the channel tells lp that the job is complete; without it lp would go on waiting for
    // input until the timeout.
    lp.closeWriteChannel();
    if (!lp.waitForFinished(60000)) {
        lp.kill();
        lp.waitForFinished(5000);
        return false;
    }
    return lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0;
}

// VB's Trim: blanks only.
QString Quita_Blancos(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    while (inicio < fin && texto.at(inicio) == QLatin1Char(' ')) ++inicio;
    while (fin > inicio && texto.at(fin - 1) == QLatin1Char(' ')) --fin;
    return texto.mid(inicio, fin - inicio);
}

// Millimetres (plus mas_mm) times 8, the printer's dots, written as decimal text from the digits
// of the layout ("12.3" gives "98.4"); an emptied or unreadable field counts as 0.
QString Puntos(const QByteArray& valor, int mas_mm = 0)
{
    Decimal mm;
    // Twelve whole digits and six decimals keep the scaled number near 10^18 at most, and eight
    // times that still fits in 64 bits. A longer number counts as 0 instead of overflowing.
    if (!Lee_Decimal(QString::fromLatin1(valor), mm) || mm.entero.size() > 12) mm = Decimal{};
    mm = Redondea(mm, 6);
    const int decimales = static_cast<int>(mm.fraccion.size());
    qint64 escala = 1;
    for (int i = 0; i < decimales; ++i) escala *= 10;
    qint64 n = QString(mm.entero + mm.fraccion).toLongLong();
    if (mm.negativo) n = -n;
    // The sum is done on integers, free of binary rounding. "12.3" has one decimal, so the scale
    // is 10 and n is 123; times 8 it is 984, split into 98 and 4. With 4 mm added it is (123 + 40)
    // * 8 = 1304, or "130.4".
    n = (n + mas_mm * escala) * 8;
    const qint64 absoluto = n < 0 ? -n : n;
    QString texto = QString::number(absoluto / escala);
    // The remainder needs its leading zeros back: for "0.01" the scale is 100 and n is 8, so the
    // fraction is "08" and the result "0.08", not "0.8".
    QString fraccion = QString::number(absoluto % escala).rightJustified(decimales, QLatin1Char('0'));
    while (fraccion.endsWith(QLatin1Char('0'))) fraccion.chop(1);
    if (!fraccion.isEmpty()) texto += QLatin1Char('.') + fraccion;
    return n < 0 ? QLatin1Char('-') + texto : texto;
}

}  // namespace

// Upper case makes the match ignore the case of the file name. The tests follow the order
// Imprime_Etiqueta uses to pick its route, "OTRA" before "TSC", and the two must stay in step or a
// quantity would be held to another route's limit.
qint64 Maximo_Etiquetas(const QString& archivo_formato)
{
    const QString tipo = archivo_formato.toUpper();
    if (tipo.contains(QLatin1String("OTRA"))) return std::numeric_limits<int>::max();
    if (tipo.contains(QLatin1String("TSC"))) return 999999999;
    return 99999;
}

// Takes 64 bits so that a large quantity can be compared before it is narrowed to an int. Only the
// upper limit is tested: for Datamax 99999 passes and 100000 is refused with a message, while zero
// and negative quantities pass.
bool Etiquetas_Aceptadas(qint64 copias, const QString& archivo_formato)
{
    const qint64 maximo = Maximo_Etiquetas(archivo_formato);
    if (copias <= maximo) return true;
    Muestra_Error(QStringLiteral("La cantidad de etiquetas a imprimir excede el máximo permitido (%1), INGRESE UNA "
                                 "CANTIDAD MENOR E INTENTE NUEVAMENTE.")
                      .arg(maximo));
    return false;
}

QString Ruta_Archivo_Etiqueta(const QString& nombre)
{
    QString carpeta = Carpeta_Programa();
    if (!carpeta.endsWith(QLatin1Char('/'))) carpeta += QLatin1Char('/');
    return carpeta + nombre;
}

// An unreadable file and an empty one both give an empty list, and no message is shown.
QStringList Lee_Lineas_Etiqueta(const QString& ruta, bool lf_termina)
{
    QStringList lineas;
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) return lineas;
    for (const QByteArray& linea : Lineas(archivo.readAll(), lf_termina)) lineas << QString::fromLatin1(linea);
    return lineas;
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed save
// leaves the earlier layout whole. The text is stored as Latin-1, the same encoding the readers
// here expect.
bool Graba_Archivo_Etiqueta(const QString& ruta, const QString& texto)
{
    QSaveFile archivo(ruta);
    const QByteArray bytes = Ansi(texto);
    if (archivo.open(QIODevice::WriteOnly) && archivo.write(bytes) == bytes.size() && archivo.commit()) return true;
    archivo.cancelWriting();
    Muestra_Error(QStringLiteral("No se pudo grabar el archivo: ") + ruta
                  + QStringLiteral(", Por favor verifique que la carpeta del programa permita escribir en ella."));
    return false;
}

// archivo_formato is also an output: when the file asked for is missing, the caller's variable is
// left with the name of the fallback, even if that one is missing too. The product code is printed
// only on the Datamax route.
void Imprime_Etiqueta(const QString& codigo, const QString& barras, const QString& descripcion, int copias,
                      QString& archivo_formato)
{
    const auto existe = [](const QString& nombre) { return QFileInfo(Ruta_Archivo_Etiqueta(nombre)).isFile(); };

    // An empty name ends up here too, since it resolves to the folder and not to a file. The
    // general template is tried before the TSC layout, and the route is chosen afterwards from the
    // name that remained.
    if (!existe(archivo_formato)) {
        archivo_formato = QStringLiteral("Otra_Impresora_CB.txt");
        if (!existe(archivo_formato)) archivo_formato = QStringLiteral("Tsc.txt");
    }
    const QString ruta = Ruta_Archivo_Etiqueta(archivo_formato);
    if (!existe(archivo_formato)) {
        Muestra_Error(QStringLiteral("Se detectó que no existe el archivo: ") + ruta +
                      QStringLiteral(", Por favor verifique la existencia o genere nuevamente la definición de la "
                                     "etiqueta"));
        return;
    }
    // A Datamax quantity beyond its five digits would be a malformed record, not more labels.
    if (!Etiquetas_Aceptadas(copias, archivo_formato)) return;

    const QString tipo = archivo_formato.toUpper();
    if (tipo.contains(QLatin1String("OTRA"))) {
        Imprime_Plantilla(barras, descripcion, copias, ruta);
        return;
    }
    if (tipo.contains(QLatin1String("TSC"))) {
        Imprime_TSC(barras, descripcion, QString::number(copias), ruta);
        return;
    }

    const Formato_Etiqueta formato = Lee_Formato(ruta);
    const QByteArray flujo = Flujo_Datamax(formato, codigo, barras, descripcion, copias);
    // The comparison is exact: only "True" selects the serial port, and any other value, or none,
    // goes to LPT1. The closing CR LF is added for LPT1 alone.
    if (formato.value("GEN_COM1") == "True") Envia_COM1(flujo);
    else Envia_LPT1(flujo + CRLF);
}

// Fills the template once and sends it once; the number of copies is only a value put in the text,
// and repeating the label is left to the printer's own command in the template.
void Imprime_Plantilla(const QString& barras, const QString& descripcion, int copias, const QString& plantilla)
{
    // The price is the run of digits and dots at the end of the barcode text: "AB-15.5" gives
    // "15.5", which is then formatted with two decimals. A text of digits alone is taken whole.
    qsizetype inicio = barras.size();
    while (inicio > 0) {
        const QChar c = barras.at(inicio - 1);
        if (c != QLatin1Char('.') && (c < QLatin1Char('0') || c > QLatin1Char('9'))) break;
        --inicio;
    }
    const QString precio =
        Formatea_Texto_Numero(barras.mid(inicio), QStringLiteral("###,###,###,###,##0.00")).trimmed();

    QFile archivo(plantilla);
    if (!archivo.open(QIODevice::ReadOnly)) {
        Muestra_Error(No_Impresa + QStringLiteral("no se pudo leer el archivo ") + plantilla);
        return;
    }
    QByteArray salida;
    // The template's own bytes go out untouched; only the placeholders change.
    for (QByteArray linea : Lineas(archivo.readAll(), false)) {
        linea.replace("<DESCRIPCION>", Ansi(descripcion));
        linea.replace("<PRECIO>", Ansi(precio));
        linea.replace("<COD_BARRA>", Ansi(barras));
        linea.replace("<CANTIDAD>", QByteArray::number(copias));
        salida += linea + CRLF;
    }
    Envia_LPT1(salida);
}

// The copies arrive as text and are checked only when the PRINT command is written. The early
// returns send nothing, because the printer object has no destination yet.
void Imprime_TSC(const QString& barras, const QString& descripcion, const QString& copias, const QString& formato)
{
    const Formato_Etiqueta f = Lee_Formato(formato);
    const auto valor = [&f](const char* clave) { return QString::fromLatin1(f.value(clave)); };

    QString linea1 = descripcion;
    QString linea2;
    if (descripcion.size() > Largo_Linea_TSC) {
        // Looks backwards for the last blank within the first 27 characters. If it is the 20th,
        // the first line takes the 19 before it and the second begins at the 21st. Without a blank
        // there the description stays on one line, and the second line is never split again.
        for (int posicion = Largo_Linea_TSC; posicion >= 1; --posicion) {
            if (descripcion.at(posicion - 1) == QLatin1Char(' ')) {
                linea1 = Quita_Blancos(descripcion.left(posicion));
                linea2 = Quita_Blancos(descripcion.mid(posicion - 1));
                break;
            }
        }
    }

    const auto puntos_de = [&f](const char* clave) { return Puntos(f.value(clave)); };

    ImpresoraTSC tsc;
    const QString impresora = valor("GEN_IMPRESORA").trimmed();
    if (impresora.isEmpty()) {
        Muestra_Error(No_Impresa + QStringLiteral("el formato ") + QFileInfo(formato).fileName()
                      + QStringLiteral(" no indica la impresora. DEFINALA EN EL FORMATO"));
        return;
    }
    if (!tsc.openport(impresora)) {
        Muestra_Error(No_Impresa + QStringLiteral("la impresora ") + impresora
                      + QStringLiteral(" no es una cola de impresión de este equipo, un dispositivo de /dev/ ni un archivo .prn"));
        return;
    }
    // The port must be open before this point, because commands given without a destination are
    // dropped. The media setup and the clearing of the image come before anything is drawn, and
    // the print command after it all.
    tsc.setup(valor("GEN_ANCHO"), valor("GEN_ALTO"), valor("GEN_CBO_VELOCIDAD"), valor("GEN_CBO_DENSIDAD"),
              valor("GEN_CBO_SENSOR"), valor("GEN_GAP_VERTICAL"), valor("GEN_OFFSET"));
    tsc.clearbuffer();
    tsc.barcode(puntos_de("BC_X"), puntos_de("BC_Y"), valor("BC_CBO_TIPO"), puntos_de("BC_ALTO"),
                valor("BC_CBO_LEGIBLE"), valor("BC_CBO_ROTAR"), valor("BC_NAR1"), valor("BC_NAR2"), barras);
    tsc.printerfont(puntos_de("DES_X"), puntos_de("DES_Y"), valor("DES_CBO_TIPO"), valor("DES_CBO_ROTAR"),
                    valor("DES_CBO_MAGX"), valor("DES_CBO_MAGY"), linea1);
    if (!linea2.isEmpty()) {
        // The second line sits 4 mm further along Y, which is 32 dots at 8 dots per millimetre.
        tsc.printerfont(puntos_de("DES_X"), Puntos(f.value("DES_Y"), 4), valor("DES_CBO_TIPO"),
                        valor("DES_CBO_ROTAR"), valor("DES_CBO_MAGX"), valor("DES_CBO_MAGY"), linea2);
    }
    tsc.printlabel(QStringLiteral("1"), copias);
    // The job leaves here, so this is the one place where a printer that refuses it can be noticed
    // and reported.
    if (!tsc.closeport())
        Muestra_Error(No_Impresa + QStringLiteral("la impresora ") + impresora + QStringLiteral(" no la recibió. REVISE LA IMPRESORA"));
}

// Ninguno means closed: commands are ignored and closing sends nothing.
enum class Destino_TSC { Ninguno, Dispositivo, Archivo, Cola };

// impresora holds the cleaned path or the queue name, depending on destino. comandos gathers the
// job in memory, so nothing reaches the printer until closeport.
struct ImpresoraTSC::Privado {
    Destino_TSC destino = Destino_TSC::Ninguno;
    QString impresora;
    QByteArray comandos;

    void Agrega(const QByteArray& comando)
    {
        if (destino != Destino_TSC::Ninguno) comandos += comando + CRLF;
    }
};

ImpresoraTSC::ImpresoraTSC() : d(std::make_unique<Privado>()) {}

// A port left open still sends its job here, but the result is lost; call closeport to learn
// whether it was accepted.
ImpresoraTSC::~ImpresoraTSC() { closeport(); }

// An exact queue name wins over a description, so a queue cannot be hidden by another one
// described with its name. A name matching neither is still returned if it is well formed, and a
// queue that does not exist then shows up only when lp fails.
QString ImpresoraTSC::Cola_Impresion(const QString& nombre)
{
    const QList<QPrinterInfo> colas = QPrinterInfo::availablePrinters();
    for (const QPrinterInfo& c : colas)
        if (c.printerName() == nombre) return nombre;
    // A printer's own name, as the print system describes the queue that feeds it.
    for (const QPrinterInfo& c : colas)
        if (c.description().trimmed().compare(nombre.trimmed(), Qt::CaseInsensitive) == 0) return c.printerName();
    return Es_Nombre_Cola(nombre) ? nombre : QString();
}

bool ImpresoraTSC::Es_Nombre_Cola(const QString& nombre)
{
    // The first character must be a letter or digit, which keeps out names beginning with "-" that
    // a command could read as an option. The length runs from 1 to 127 characters.
    static const QRegularExpression patron(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_.-]{0,126}$"));
    return patron.match(nombre).hasMatch();
}

bool ImpresoraTSC::openport(const QString& impresora)
{
    // Reopening first sends whatever the previous destination had pending, so two jobs never mix.
    closeport();
    d->impresora.clear();
    if (impresora.startsWith(QLatin1Char('/'))) {
        // The path is cleaned before the tests on its prefix: "/tmp/../dev/usb/lp0" becomes
        // "/dev/usb/lp0" and is judged as a device, not as a file outside /dev/.
        const QString ruta = QDir::cleanPath(impresora);
        const QFileInfo info(ruta);
        const bool bajo_dev = ruta.startsWith(QLatin1String("/dev/"));
        if (bajo_dev && Es_Dispositivo(ruta)) {
            d->destino = Destino_TSC::Dispositivo;
        } else if (!bajo_dev && ruta.endsWith(QLatin1String(".prn"), Qt::CaseInsensitive) && !info.isSymLink() &&
                   (info.exists() ? info.isFile() : info.dir().exists())) {
            // Only a print file: a layout must not be able to overwrite any other file.
            d->destino = Destino_TSC::Archivo;
        }
        d->impresora = ruta;
    } else if (const QString cola = Cola_Impresion(impresora); !cola.isEmpty()) {
        d->destino = Destino_TSC::Cola;
        d->impresora = cola;
    }
    return d->destino != Destino_TSC::Ninguno;
}

// Sensor "1" selects black mark detection; any other value, empty included, selects the gap
// between labels. A width of "100" and a height of "50" give "SIZE 100 mm,50 mm".
void ImpresoraTSC::setup(const QString& ancho, const QString& alto, const QString& velocidad, const QString& densidad,
                         const QString& sensor, const QString& separacion, const QString& desplazamiento)
{
    d->Agrega("SIZE " + Numero_TSPL(ancho) + " mm," + Numero_TSPL(alto) + " mm");
    d->Agrega((sensor.trimmed() == QLatin1String("1") ? QByteArray("BLINE ") : QByteArray("GAP ")) +
              Numero_TSPL(separacion) + " mm," + Numero_TSPL(desplazamiento) + " mm");
    d->Agrega("SPEED " + Numero_TSPL(velocidad));
    d->Agrega("DENSITY " + Numero_TSPL(densidad));
}

// Empties the printer's image buffer, so that nothing from an earlier label is printed under the
// new one.
void ImpresoraTSC::clearbuffer() { d->Agrega("CLS"); }

void ImpresoraTSC::barcode(const QString& x, const QString& y, const QString& tipo, const QString& alto,
                           const QString& legible, const QString& rotacion, const QString& estrecha,
                           const QString& ancha, const QString& codigo)
{
    d->Agrega("BARCODE " + Numero_TSPL(x) + ',' + Numero_TSPL(y) + ',' + Texto_TSPL(tipo) + ',' + Numero_TSPL(alto) +
              ',' + Numero_TSPL(legible) + ',' + Numero_TSPL(rotacion) + ',' + Numero_TSPL(estrecha) + ',' +
              Numero_TSPL(ancha) + ',' + Texto_TSPL(codigo));
}

void ImpresoraTSC::printerfont(const QString& x, const QString& y, const QString& fuente, const QString& rotacion,
                               const QString& mag_x, const QString& mag_y, const QString& texto)
{
    d->Agrega("TEXT " + Numero_TSPL(x) + ',' + Numero_TSPL(y) + ',' + Texto_TSPL(fuente) + ',' +
              Numero_TSPL(rotacion) + ',' + Numero_TSPL(mag_x) + ',' + Numero_TSPL(mag_y) + ',' + Texto_TSPL(texto));
}

// The first number is the count of label sets and the second the copies of each: "1" and "5" give
// "PRINT 1,5".
void ImpresoraTSC::printlabel(const QString& juegos, const QString& copias)
{
    d->Agrega("PRINT " + Numero_TSPL(juegos) + ',' + Numero_TSPL(copias));
}

bool ImpresoraTSC::closeport()
{
    // The state is emptied before sending, so a second call, such as the destructor's after an
    // explicit close, finds no destination, returns false and cannot print the job twice. A failed
    // job is not kept for another try.
    const Destino_TSC destino = std::exchange(d->destino, Destino_TSC::Ninguno);
    const QByteArray trabajo = std::exchange(d->comandos, QByteArray());
    bool enviado = false;
    switch (destino) {
    case Destino_TSC::Ninguno:
        return false;
    case Destino_TSC::Dispositivo:
    case Destino_TSC::Archivo:
        enviado = Escribe_Archivo(d->impresora, trabajo);
        break;
    case Destino_TSC::Cola:
        enviado = Envia_Cola(d->impresora, trabajo);
        break;
    }
    return enviado;
}
