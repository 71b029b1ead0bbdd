/*
 * Writes and reads comma-separated exchange files in UTF-8 with CRLF row ends, where a mask of 0
 * and 1 fixes column by column which values go between quotes. The writer gathers rows in memory,
 * passes them to the file in large blocks, and gives the file its final name only when closed. The
 * reader maps the whole file and parses one row per call, refusing whatever departs from the
 * format with the file's name and line. Both check the format first with the same function, and
 * both must be opened before rows go through.
 */
#include "sync/ArchivoIntercambio.h"

#include "sync/Secretos.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTime>

#include <cerrno>

namespace {

// A threshold of 1,048,576 bytes, not a ceiling: the size is looked at after a whole row is
// appended, so the buffer can pass it by one row.
constexpr qsizetype Bufer_Escritura = 1 << 20;

// The column count and mask of a format; false with *error when they disagree.
bool Revisa_Formato(const FormatoIntercambio& f, bool escritura, int* columnas, QString* error)
{
    // The names give the count when there are any, otherwise the mask does: no names and the mask
    // "1101" make 4 columns. With neither the count is 0, which the reader takes as not known yet
    // and the writer refuses below.
    const int n = int(f.columnas.isEmpty() ? f.comillas.size() : f.columnas.size());
    if (!f.comillas.isEmpty() && f.comillas.size() != n) {
        if (error) *error = QStringLiteral("La máscara de comillas \"%1\" no tiene un dígito por columna (%2 columnas)")
                                .arg(f.comillas).arg(n);
        return false;
    }
    for (const QChar c : f.comillas) {
        if (c != QLatin1Char('0') && c != QLatin1Char('1')) {
            if (error) *error = QStringLiteral("La máscara de comillas \"%1\" solo admite 0 y 1").arg(f.comillas);
            return false;
        }
    }
    if (escritura && (n == 0 || f.comillas.isEmpty())) {
        if (error) *error = QStringLiteral("El formato del archivo no da sus columnas ni su máscara de comillas");
        return false;
    }
    if (escritura && f.encabezado && f.columnas.isEmpty()) {
        if (error) *error = QStringLiteral("El formato pide una fila de nombres pero no da los nombres de las columnas");
        return false;
    }
    *columnas = n;
    return true;
}

// Doubles each quote inside the value, so a"b goes out as "a""b"; commas and line breaks need no
// change between quotes.
void Agrega_Entre_Comillas(QByteArray& destino, const QString& valor)
{
    destino.append('"');
    QByteArray b = valor.toUtf8();
    if (b.contains('"')) b.replace("\"", "\"\"");
    destino.append(b);
    destino.append('"');
}

// Length of the UTF-8 sequence at p, or 0 when it is not valid UTF-8.
int Largo_Utf8(const unsigned char* p, const unsigned char* fin)
{
    const unsigned char c = *p;
    if (c < 0x80) return 1;
    int n;
    unsigned minimo;
    unsigned valor;
    // The lead byte gives the length, the smallest code point that length may carry, and the first
    // bits of the value. For C3 B1: n is 2, valor starts at 3, and the next byte makes it (3 << 6)
    // | 0x31 = 0xF1, above the minimum 0x80.
    if ((c & 0xE0) == 0xC0) { n = 2; minimo = 0x80; valor = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { n = 3; minimo = 0x800; valor = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { n = 4; minimo = 0x10000; valor = c & 0x07; }
    else return 0;
    if (fin - p < n) return 0;
    for (int i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        valor = (valor << 6) | (p[i] & 0x3F);
    }
    // Refuses overlong forms (C0 80 gives 0, under 0x80), values past the last Unicode code point,
    // and the surrogate range, which UTF-8 may not encode.
    if (valor < minimo || valor > 0x10FFFF || (valor >= 0xD800 && valor <= 0xDFFF)) return 0;
    return n;
}

bool Es_Utf8(const char* inicio, const char* fin)
{
    auto p = reinterpret_cast<const unsigned char*>(inicio);
    const auto f = reinterpret_cast<const unsigned char*>(fin);
    while (p < f) {
        if (*p < 0x80) { ++p; continue; }
        const int n = Largo_Utf8(p, f);
        if (n == 0) return false;
        p += n;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Writer

EscritorIntercambio::EscritorIntercambio() = default;

// Destroying an open writer neither flushes bufer_ nor confirms the file; Cierra has to be called
// for the rows to reach the final name.
EscritorIntercambio::~EscritorIntercambio() = default;

// Starts afresh even on a writer used before: buffer and row count are reset ahead of any check.
// After a failure archivo_ is null, and the writing methods answer that the file is not open.
bool EscritorIntercambio::Abre(const QString& ruta, const FormatoIntercambio& f, QString* error,
                               QFileDevice::Permissions permisos)
{
    archivo_.reset();
    bufer_.clear();
    // Room for a full buffer and the row that fills it: rows are appended without moving it again.
    bufer_.reserve(Bufer_Escritura + 64 * 1024);
    filas_ = 0;
    if (!Revisa_Formato(f, true, &columnas_, error)) return false;
    comillas_ = f.comillas;
    ruta_ = ruta;
    // A rename within the folder or nothing: never a half-written file under the final name.
    archivo_ = std::make_unique<ArchivoCompleto>(ruta, permisos);
    if (!archivo_->Abre()) {
        if (error) *error = archivo_->Error();
        archivo_.reset();
        return false;
    }
    // The names are quoted whatever the mask says, as the reader demands. This row stays out of
    // filas_, so the row numbers in error messages count data rows only.
    if (f.encabezado) {
        for (int k = 0; k < columnas_; ++k) {
            if (k > 0) bufer_.append(',');
            Agrega_Entre_Comillas(bufer_, f.columnas.at(k));
        }
        bufer_.append("\r\n");
    }
    return true;
}

// Gives each type one fixed text, independent of the computer's regional settings. Doubles take
// the fewest digits that read back the same, without an exponent; a date alone gets midnight
// (2026-03-10 becomes "2026-03-10 00:00:00"), a date with time loses its milliseconds, and bytes
// become hexadecimal.
QString EscritorIntercambio::Texto(const QVariant& v)
{
    if (v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString();
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong: return QString::number(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong: return QString::number(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QByteArray: return QString::fromLatin1(v.toByteArray().toHex());
    default: return v.toString();
    }
}

// With the mask "10", the values 5 and 7 give "5",7 and two nulls give "", with nothing after the
// comma. A null in a quoted column therefore reads back as an empty text, while an empty text in
// an unquoted column reads back as null. The mask holds a digit for every k because Revisa_Formato
// checked its length.
bool EscritorIntercambio::Agrega_Campo(int k, const QString& valor, bool nulo, QString* error)
{
    if (k > 0) bufer_.append(',');
    if (comillas_.at(k) == QLatin1Char('1')) {
        Agrega_Entre_Comillas(bufer_, nulo ? QString() : valor);
        return true;
    }
    if (nulo) return true;
    // These four characters would split the field or the row when read back, and an unquoted
    // column has no way to escape them, so the whole row is refused.
    for (const QChar c : valor) {
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (error)
                *error = QStringLiteral("Fila %1, columna %2: el valor \"%3\" no puede ir sin comillas")
                             .arg(filas_ + 1).arg(k + 1).arg(valor);
            return false;
        }
    }
    bufer_.append(valor.toUtf8());
    return true;
}

// The nulls travel in their own list because Texto turns a null into an empty text, which alone
// could not be told from a real one.
bool EscritorIntercambio::Escribe(const QList<QVariant>& valores, QString* error)
{
    QStringList textos;
    QList<bool> nulos;
    textos.reserve(valores.size());
    nulos.reserve(valores.size());
    for (const QVariant& v : valores) {
        textos.append(Texto(v));
        nulos.append(v.isNull());
    }
    return Escribe_Texto(textos, nulos, error);
}

bool EscritorIntercambio::Escribe_Texto(const QStringList& valores, const QList<bool>& nulos, QString* error)
{
    if (!archivo_) {
        if (error) *error = QStringLiteral("El archivo de intercambio no está abierto");
        return false;
    }
    if (valores.size() != columnas_) {
        if (error) *error = QStringLiteral("Fila %1: %2 valores para %3 columnas de %4")
                                .arg(filas_ + 1).arg(valores.size()).arg(columnas_).arg(ruta_);
        return false;
    }
    // Marks where the row starts: if a later field is refused, the fields already appended are cut
    // off, and the buffer and count stay as they were before the call.
    const qsizetype antes = bufer_.size();
    for (int k = 0; k < columnas_; ++k) {
        // A list of nulls shorter than the row is allowed; past its end, a null QString counts as
        // null and an empty one does not.
        const bool nulo = k < nulos.size() ? nulos.at(k) : valores.at(k).isNull();
        if (!Agrega_Campo(k, valores.at(k), nulo, error)) {
            bufer_.truncate(antes);
            return false;
        }
    }
    bufer_.append("\r\n");
    ++filas_;
    return bufer_.size() < Bufer_Escritura || Vacia_Bufer(error);
}

// Takes a row already formatted, without its line end. Neither the column count nor the quotes are
// checked here, so the caller must supply bytes that follow the format given to Abre.
bool EscritorIntercambio::Escribe_Linea(const char* fila, qsizetype largo, QString* error)
{
    if (!archivo_) {
        if (error) *error = QStringLiteral("El archivo de intercambio no está abierto");
        return false;
    }
    bufer_.append(fila, largo);
    bufer_.append("\r\n");
    ++filas_;
    return bufer_.size() < Bufer_Escritura || Vacia_Bufer(error);
}

bool EscritorIntercambio::Vacia_Bufer(QString* error)
{
    if (bufer_.isEmpty()) return true;
    // Cleared first so that the reason reported cannot come from an earlier, unrelated call.
    errno = 0;
    if (archivo_->Archivo().write(bufer_) != bufer_.size()) {
        if (error) *error = QStringLiteral("No se pudo escribir el archivo %1: %2").arg(ruta_, Motivo_Archivo(archivo_->Archivo(), errno));
        return false;
    }
    bufer_.resize(0);   // keeps its memory, unlike clear()
    return true;
}

bool EscritorIntercambio::Cierra(QString* error)
{
    if (!archivo_) {
        if (error) *error = QStringLiteral("El archivo de intercambio no está abierto");
        return false;
    }
    // The flush must come before the confirmation, or the file would take its final name without
    // its last rows. With no rows and no names the buffer is empty and an empty file is confirmed.
    bool ok = Vacia_Bufer(error);
    if (ok && !archivo_->Confirma()) {
        if (error) *error = archivo_->Error();
        ok = false;
    }
    if (!ok) {
        archivo_.reset();
        QFile::remove(ruta_);
        return false;
    }
    archivo_.reset();
    return true;
}

qint64 EscritorIntercambio::Filas() const
{
    return filas_;
}

// ---------------------------------------------------------------------------------------------
// Reader

LectorIntercambio::LectorIntercambio() = default;
LectorIntercambio::~LectorIntercambio() = default;

bool LectorIntercambio::Abre(const QString& ruta, const FormatoIntercambio& f, QString* error)
{
    archivo_.reset();
    // These pointers look into the mapping that archivo_ owns, so they are valid only while it
    // lives. Every path that drops archivo_ leaves the reader closed, and Siguiente tests it
    // before touching them.
    inicio_ = pos_ = fin_ = nullptr;
    linea_ = 1;
    linea_fila_ = 0;
    filas_ = 0;
    encabezado_.clear();
    nombre_ = QFileInfo(ruta).fileName();
    if (!Revisa_Formato(f, false, &columnas_, error)) return false;
    comillas_ = f.comillas;
    archivo_ = std::make_unique<QFile>(ruta);
    errno = 0;
    if (!archivo_->open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("No se pudo abrir el archivo %1: %2").arg(ruta, Motivo_Archivo(*archivo_, errno));
        archivo_.reset();
        return false;
    }
    // A file of length zero cannot be mapped; the pointers then share the address of this byte,
    // and pos_ == fin_ reads as the end at once. It is static because they outlive this call.
    static const char vacio = 0;
    if (archivo_->size() > 0) {
        errno = 0;
        const uchar* datos = archivo_->map(0, archivo_->size());
        if (!datos) {
            if (error) *error = QStringLiteral("No se pudo leer el archivo %1: %2").arg(ruta, Motivo_Archivo(*archivo_, errno));
            archivo_.reset();
            return false;
        }
        inicio_ = reinterpret_cast<const char*>(datos);
        fin_ = inicio_ + archivo_->size();
    } else {
        inicio_ = fin_ = &vacio;
    }
    pos_ = inicio_;
    // The mark is valid UTF-8, so without this check it would end up as part of an unquoted first
    // value.
    if (fin_ - inicio_ >= 3 && QByteArray::fromRawData(inicio_, 3) == QByteArrayLiteral("\xEF\xBB\xBF")) {
        if (error) *error = QStringLiteral("%1, línea 1: el archivo empieza con una marca de orden de bytes").arg(nombre_);
        archivo_.reset();
        return false;
    }
    if (f.encabezado) {
        QList<bool> nulos, comillas;
        const QString mascara = comillas_;
        // The names are always quoted, whatever the data columns' mask.
        comillas_.clear();
        const int r = Lee_Fila(&encabezado_, &nulos, &comillas, error);
        comillas_ = mascara;
        if (r < 0) { archivo_.reset(); return false; }
        if (r == 0) {
            if (error) *error = QStringLiteral("%1: falta la fila de nombres de las columnas").arg(nombre_);
            archivo_.reset();
            return false;
        }
        if (comillas.contains(false)) {
            if (error) *error = QStringLiteral("%1, línea 1: los nombres de las columnas van entre comillas").arg(nombre_);
            archivo_.reset();
            return false;
        }
        if (columnas_ == 0) columnas_ = int(encabezado_.size());
    }
    return true;
}

// Returns 1 for a row, 0 at the end of the file and -1 on an error. The row is first split into
// fields, then checked against the column count and the mask. A null is an unquoted field with
// nothing in it; "" is an empty text.
int LectorIntercambio::Lee_Fila(QStringList* valores, QList<bool>* nulos, QList<bool>* entre_comillas, QString* error)
{
    valores->clear();
    nulos->clear();
    entre_comillas->clear();
    if (pos_ >= fin_) return 0;
    const qint64 linea_fila = linea_;
    linea_fila_ = linea_fila;
    auto falla = [&](const QString& motivo) {
        if (error) *error = QStringLiteral("%1, línea %2: %3").arg(nombre_).arg(linea_fila).arg(motivo);
        // Reading does not resume after a bad row: the next call finds the end of the file.
        pos_ = fin_;
        return -1;
    };
    const char* p = pos_;
    QByteArray campo;
    for (;;) {
        const int k = int(valores->size());
        campo.clear();
        bool comillas = false;
        if (p < fin_ && *p == '"') {
            comillas = true;
            ++p;
            for (;;) {
                const char* q = p;
                while (q < fin_ && *q != '"') {
                    // Quoted values may span lines; counting their breaks keeps the line numbers
                    // of later rows right. An error in this row still names the line where it
                    // began.
                    if (*q == '\n') ++linea_;
                    ++q;
                }
                campo.append(p, q - p);
                if (q >= fin_) return falla(QStringLiteral("comillas sin cerrar en la columna %1").arg(k + 1));
                // Two quotes together stand for one inside the value: for "a""b" the first pass
                // adds a and one quote, the second adds b and stops at the closing quote.
                if (q + 1 < fin_ && q[1] == '"') {
                    campo.append('"');
                    p = q + 2;
                    continue;
                }
                p = q + 1;
                break;
            }
            if (p < fin_ && *p != ',' && *p != '\r')
                return falla(QStringLiteral("después de las comillas de la columna %1 se esperaba una coma o el fin de la fila").arg(k + 1));
        } else {
            const char* q = p;
            while (q < fin_ && *q != ',' && *q != '\r' && *q != '\n' && *q != '"') ++q;
            if (q < fin_ && *q == '"')
                return falla(QStringLiteral("comillas dentro del valor sin comillas de la columna %1").arg(k + 1));
            if (q < fin_ && *q == '\n') return falla(QStringLiteral("salto de línea sin retorno de carro"));
            campo.append(p, q - p);
            p = q;
        }
        if (!Es_Utf8(campo.constData(), campo.constData() + campo.size()))
            return falla(QStringLiteral("la columna %1 no es texto UTF-8").arg(k + 1));
        valores->append(QString::fromUtf8(campo));
        nulos->append(!comillas && campo.isEmpty());
        entre_comillas->append(comillas);
        // The last row may lack its line end. After a final comma the loop runs once more and adds
        // an empty field, so "a," gives two columns. Past this line *p can only be a comma or a
        // carriage return, as both branches above refuse anything else.
        if (p >= fin_) break;
        if (*p == ',') { ++p; continue; }
        // *p == '\r'
        if (p + 1 >= fin_ || p[1] != '\n') return falla(QStringLiteral("retorno de carro sin salto de línea"));
        p += 2;
        ++linea_;
        break;
    }
    pos_ = p;
    if (columnas_ > 0 && valores->size() != columnas_)
        return falla(QStringLiteral("tiene %1 columnas y se esperaban %2").arg(valores->size()).arg(columnas_));
    if (!comillas_.isEmpty()) {
        // A mask implies that columnas_ equals its length, and the check above made the row that
        // long, so no index here goes out of range.
        for (int k = 0; k < columnas_; ++k) {
            const bool marcada = comillas_.at(k) == QLatin1Char('1');
            if (marcada && !entre_comillas->at(k))
                return falla(QStringLiteral("el valor de la columna %1 va entre comillas").arg(k + 1));
            if (!marcada && entre_comillas->at(k))
                return falla(QStringLiteral("el valor de la columna %1 va sin comillas").arg(k + 1));
        }
    }
    return 1;
}

// False means either the end or a failure: the error text is empty at the end and filled on a
// failure, so a caller that passes no error cannot tell them apart.
bool LectorIntercambio::Siguiente(QStringList* valores, QList<bool>* nulos, QString* error)
{
    if (!archivo_) {
        if (error) error->clear();
        return false;
    }
    QList<bool> comillas;
    const int r = Lee_Fila(valores, nulos, &comillas, error);
    if (r <= 0) {
        if (r == 0 && error) error->clear();
        return false;
    }
    // A format without a column count takes the first row's.
    if (columnas_ == 0) columnas_ = int(valores->size());
    ++filas_;
    return true;
}

QStringList LectorIntercambio::Encabezado() const
{
    return encabezado_;
}

qint64 LectorIntercambio::Filas() const
{
    return filas_;
}

// Reads and checks every row rather than counting line breaks, since quoted values may contain
// them. The row of names is not counted; -1 means the file could not be opened or some row is
// wrong.
qint64 Cuenta_Filas(const QString& ruta, const FormatoIntercambio& f, QString* error)
{
    LectorIntercambio lector;
    if (!lector.Abre(ruta, f, error)) return -1;
    QStringList valores;
    QList<bool> nulos;
    // A local text, because the end and a failure are told apart by it even when the caller passes
    // no error.
    QString e;
    while (lector.Siguiente(&valores, &nulos, &e)) {}
    if (!e.isEmpty()) {
        if (error) *error = e;
        return -1;
    }
    return lector.Filas();
}
