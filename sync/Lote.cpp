/*
 * Writes, reads, checks and removes batches: data files in a folder plus a signed manifest that
 * lists each one with its rows, size and SHA-256. The sender calls Arma_Lote to count the files,
 * fills in the store and any extra lists, and then Escribe_Manifiesto, which measures the files
 * again, signs and writes the manifest last. The receiver calls Verifica_Lote, which parses with
 * Lee_Manifiesto, checks the signature with Verifica_Firma_Lote and only then compares the files.
 * Nothing is kept in memory between calls, so the folder is the shared state and the data files
 * must be finished before their manifest. File names are compared without regard to case when
 * reading, since the folder may have changed hands between systems.
 */
#include "sync/Lote.h"

#include "sync/ArchivoIntercambio.h"
#include "sync/Secretos.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>

namespace {

// The reader compares the first line with this exactly, so changing it makes manifests already
// written unreadable.
const QString VERSION_MANIFIESTO = QStringLiteral("KVL_LOTE=1");

QString Ruta(const QString& carpeta, const QString& nombre)
{
    return QDir(carpeta).filePath(nombre);
}

// Hidden and system files are asked for because QDir leaves them out otherwise. Sorting by name
// keeps the order of results stable; a folder that does not exist gives an empty list.
QStringList Archivos(const QString& carpeta)
{
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Reads the file through the hash in pieces instead of loading it whole. The digest comes out as
// 64 lowercase hex digits, the form the manifest holds and Verifica_Lote compares byte for byte.
// error must not be null.
bool Resumen(const QString& ruta, qint64* bytes, QByteArray* sha, QString* error)
{
    QFile f(ruta);
    // Cleared so that the reason given to Motivo_Archivo belongs to this open and not to an
    // earlier call.
    errno = 0;
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("No se puede leer %1: %2").arg(QDir::toNativeSeparators(ruta), Motivo_Archivo(f, errno));
        return false;
    }
    QCryptographicHash h(QCryptographicHash::Sha256);
    errno = 0;
    if (!h.addData(&f)) {
        *error = QStringLiteral("No se puede leer %1: %2").arg(QDir::toNativeSeparators(ruta), Motivo_Archivo(f, errno));
        return false;
    }
    *bytes = f.size();
    *sha = h.result().toHex();
    return true;
}

// The longest batch id the centre keeps.
constexpr int Largo_Id_Lote = 80;

// A line break inside an id would turn one manifest line into two, so control characters are
// refused both on writing and on reading.
bool Tiene_Control(const QString& texto)
{
    for (const QChar c : texto)
        if (c.category() == QChar::Other_Control) return true;
    return false;
}

// A batch id named by an acknowledgement: one line of text, as long as the centre keeps one.
bool Acuse_Valido(const QString& id)
{
    return !id.trimmed().isEmpty() && id.size() <= Largo_Id_Lote && !Tiene_Control(id);
}

}  // namespace

// "A|B|1|15|2024-01-31 10:00:00" and "A|B|1|15|" pass, the second without a moment; "A|B|1|015|"
// fails because the number may not start with zero. With devuelta the form is "A|B|1|15", without
// the closing bar.
bool Reposicion_Valida(const QString& valor, bool devuelta)
{
    // Codes of the store as the centre keeps them (printable, without the separator), a number and
    // the annulment's moment to the second, or none; an invoice with a return has no moment.
    static const QRegularExpression forma(QStringLiteral(
        "\\A([!-{}~]{1,5})\\|([!-{}~]{1,5})\\|([!-{}~]{1,3})\\|([1-9][0-9]{0,9})\\|([0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2})?\\z"));
    static const QRegularExpression factura(QStringLiteral(
        "\\A([!-{}~]{1,5})\\|([!-{}~]{1,5})\\|([!-{}~]{1,3})\\|([1-9][0-9]{0,9})\\z"));
    if (devuelta) return factura.match(valor).hasMatch();
    const QRegularExpressionMatch m = forma.match(valor);
    if (!m.hasMatch()) return false;
    // The pattern checks digits only, so "2024-02-31 10:00:00" gets this far and is refused by the
    // calendar.
    return m.captured(5).isEmpty() || QDateTime::fromString(m.captured(5), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid();
}

namespace {

bool Escribe_Texto(const QString& ruta, const QByteArray& datos, QString* error, QFileDevice::Permissions permisos)
{
    ArchivoCompleto f(ruta, permisos);
    errno = 0;
    // The order counts: Confirma runs only once every byte has been accepted. When ArchivoCompleto
    // gives no text of its own, the message is built from errno.
    if (!f.Abre() || f.Archivo().write(datos) != datos.size() || !f.Confirma()) {
        *error = f.Error().isEmpty()
            ? QStringLiteral("No se puede escribir %1: %2").arg(QDir::toNativeSeparators(ruta), Motivo_Archivo(f.Archivo(), errno))
            : f.Error();
        return false;
    }
    return true;
}

} // namespace

// Starts with a letter or digit, then also admits "_" and "-". As the name becomes part of file
// names, no path separator or dot gets in. Batch types are held to the same rule.
bool Maquina_Valida(const QString& maquina)
{
    static const QRegularExpression patron(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_-]*$"));
    return maquina.size() <= 100 && patron.match(maquina).hasMatch();
}

// On a case-sensitive file system "a.kvl" and "A.KVL" can stand side by side. Verifica_Lote takes
// more than one match as ambiguous and refuses, while Elimina_Lote removes them all.
QStringList Nombres_Iguales(const QStringList& nombres, const QString& nombre)
{
    QStringList r;
    for (const QString& n : nombres)
        if (n.compare(nombre, Qt::CaseInsensitive) == 0)
            r << n;
    return r;
}

QString Nombre_Manifiesto(const QString& maquina, const QString& tipo)
{
    // Machine "CAJA1" and type "X" give "CAJA1_LOTE_X.Kvl". Maquina_De_Manifiesto undoes this, so
    // the two must change together.
    return maquina + QStringLiteral("_LOTE_") + tipo + QStringLiteral(".Kvl");
}

// With an empty machine only the general shape is checked. With one, the name must also begin with
// that machine and "_", and what follows may hold no hyphen: for machine "A", "A_PV_X.kvl" passes
// and "A_B-1_X.kvl" does not.
bool Nombre_Intercambio_Valido(const QString& nombre, const QString& maquina)
{
    static const QRegularExpression patron(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_-]*_[A-Za-z0-9_]+\\.kvl$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression resto(QStringLiteral("^[A-Za-z0-9_]+\\.kvl$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (nombre.size() > 200 || !patron.match(nombre).hasMatch())
        return false;
    if (maquina.isEmpty())
        return true;
    const QString prefijo = maquina + QLatin1Char('_');
    return Maquina_Valida(maquina) && nombre.startsWith(prefijo, Qt::CaseInsensitive)
           && resto.match(nombre.mid(prefijo.size())).hasMatch();
}

QString Maquina_De_Manifiesto(const QString& nombre, const QString& tipo)
{
    const QString fin = QStringLiteral("_LOTE_") + tipo + QStringLiteral(".Kvl");
    if (!Nombre_Intercambio_Valido(nombre) || !nombre.endsWith(fin, Qt::CaseInsensitive))
        return {};
    // For type "X" the ending has 11 characters, so "CAJA1_LOTE_X.Kvl" (16) leaves the first 5,
    // "CAJA1", in the case the file name has.
    const QString maquina = nombre.left(nombre.size() - fin.size());
    return Maquina_Valida(maquina) ? maquina : QString();
}

// Returns -1 on failure, which callers test with < 0; 0 is a valid count. Unlike most functions
// here, it accepts a null error.
qint64 Cuenta_Filas_Lote(const QString& ruta, QString* error)
{
    // No names and no mask: either form in every column, and the column count most rows have (on a
    // tie, the first row's), so that a first row that lost a column is the one named.
    LectorIntercambio lector;
    if (!lector.Abre(ruta, FormatoIntercambio{}, error)) return -1;
    // Lets rows of differing width through, so that they can be tallied below and the odd one
    // named.
    lector.Acepta_Cualquier_Cuenta();
    struct Cuenta {
        qint64 filas = 0;
        qint64 primera_linea = 0;
    };
    // Rows per column count, with the line where each width first appears.
    QMap<int, Cuenta> cuentas;
    QStringList valores;
    QList<bool> nulos;
    QString e;
    while (lector.Siguiente(&valores, &nulos, &e)) {
        Cuenta& c = cuentas[int(valores.size())];
        if (c.filas++ == 0) c.primera_linea = lector.Linea_Fila();
    }
    // Siguiente returns false both at the end and on an error; only the text tells them apart.
    if (!e.isEmpty()) {
        if (error) *error = e;
        return -1;
    }
    // More than one width means a damaged file. If rows of one line each have 6, 6, 7, 6 and 5
    // columns, 6 is the common width with three rows.
    if (cuentas.size() > 1) {
        int comun = 0;
        Cuenta mas;
        for (auto k = cuentas.cbegin(); k != cuentas.cend(); ++k)
            if (k->filas > mas.filas || (k->filas == mas.filas && k->primera_linea < mas.primera_linea)) {
                comun = k.key();
                mas = *k;
            }
        int columnas = 0;
        qint64 linea = 0;
        for (auto k = cuentas.cbegin(); k != cuentas.cend(); ++k)
            if (k.key() != comun && (linea == 0 || k->primera_linea < linea)) {
                columnas = k.key();
                linea = k->primera_linea;
            }
        if (error)
            *error = QStringLiteral("%1, línea %2: tiene %3 columnas y se esperaban %4")
                         .arg(QFileInfo(ruta).fileName()).arg(linea).arg(columnas).arg(comun);
        return -1;
    }
    return lector.Filas();
}

// 17 digits of UTC time, a hyphen and 16 hex digits: 34 characters, well within Largo_Id_Lote. Ids
// sort by time as text, and the random part separates those made in the same millisecond. Padding
// keeps the length fixed when the number has leading zeros.
QString Nuevo_Id_Lote()
{
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz")) + QLatin1Char('-')
           + QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, QLatin1Char('0'));
}

// Fills in names and row counts only. The caller still has to set empresa and sucursal, which
// Escribe_Manifiesto compares with the key; sizes and digests are taken there from the files. lote
// is left untouched on failure.
bool Arma_Lote(const QString& carpeta, const QString& maquina, const QString& tipo, const QString& id,
               const QStringList& archivos, Lote* lote, QString* error)
{
    Lote l;
    l.maquina = maquina;
    l.tipo = tipo;
    l.id = id;
    l.fecha = QDateTime::currentDateTime();
    for (const QString& nombre : archivos) {
        ArchivoLote a;
        // Any folder in the given name is dropped: the file is looked for in carpeta.
        a.nombre = QFileInfo(nombre).fileName();
        a.filas = Cuenta_Filas_Lote(Ruta(carpeta, a.nombre), error);
        if (a.filas < 0)
            return false;
        l.archivos << a;
    }
    *lote = l;
    return true;
}

// Nothing is written until every check, every digest and the signature have succeeded, so a call
// that fails earlier leaves a previous manifest of the same name as it was. The file's name
// follows from machine and type, so a new batch replaces the one before it.
bool Escribe_Manifiesto(const QString& carpeta, const Lote& lote, const ClaveLote& clave, QString* error,
                        QFileDevice::Permissions permisos)
{
    if (!Maquina_Valida(lote.maquina) || !Maquina_Valida(lote.tipo)) {
        *error = QStringLiteral("Nombre de máquina o tipo de lote no válido: %1 %2").arg(lote.maquina, lote.tipo);
        return false;
    }
    // The batch's store must be the key's own: the receiver looks at the store in the manifest
    // when it checks the signature.
    if (lote.empresa != clave.empresa || lote.sucursal != clave.sucursal || !Codigo_Tienda_Valido(lote.empresa)
        || !Codigo_Tienda_Valido(lote.sucursal)) {
        *error = QStringLiteral("El lote de %1 es de la tienda %2 y la clave con que se firmaría es de la tienda %3")
                     .arg(lote.maquina, Nombre_Tienda(lote.empresa, lote.sucursal), Nombre_Tienda(clave.empresa, clave.sucursal));
        return false;
    }
    // A side signs its own direction alone: the centre holds no store's private key, nor a store the centre's.
    const QByteArray llave = Clave_De_Tipo(clave, lote.tipo);
    if (llave.isEmpty()) {
        *error = QStringLiteral("Este equipo no tiene la clave privada que firma un lote %1 de la tienda %2")
                     .arg(lote.tipo, Nombre_Tienda(lote.empresa, lote.sucursal));
        return false;
    }
    QByteArray texto = VERSION_MANIFIESTO.toUtf8() + "\r\n";
    texto += "MAQUINA=" + lote.maquina.toUtf8() + "\r\n";
    texto += "EMPRESA=" + lote.empresa.toUtf8() + "\r\n";
    texto += "SUCURSAL=" + lote.sucursal.toUtf8() + "\r\n";
    texto += "TIPO=" + lote.tipo.toUtf8() + "\r\n";
    texto += "FECHA=" + lote.fecha.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8() + "\r\n";
    texto += "ID=" + lote.id.toUtf8() + "\r\n";
    // These lists have to come before the ARCHIVO lines: Lee_Manifiesto refuses ACUSE, REPONE,
    // DEVUELTA, INICIO_DIA and RETENIDO once a file has been read.
    for (const QString& acuse : lote.acuses) {
        if (!Acuse_Valido(acuse)) {
            *error = QStringLiteral("Identificador de lote consolidado no válido: %1").arg(acuse);
            return false;
        }
        texto += "ACUSE=" + acuse.toUtf8() + "\r\n";
    }
    for (const QString& repuesta : lote.repuestas) {
        if (!Reposicion_Valida(repuesta)) {
            *error = QStringLiteral("Factura por volver a dar por facturada no válida: %1").arg(repuesta);
            return false;
        }
        texto += "REPONE=" + repuesta.toUtf8() + "\r\n";
    }
    for (const QString& devuelta : lote.devueltas) {
        if (!Reposicion_Valida(devuelta, true)) {
            *error = QStringLiteral("Factura con devoluciones no válida: %1").arg(devuelta);
            return false;
        }
        texto += "DEVUELTA=" + devuelta.toUtf8() + "\r\n";
    }
    if (!lote.inicio_dia.isEmpty()) {
        if (!Acuse_Valido(lote.inicio_dia)) {
            *error = QStringLiteral("Identificador de lote de inicio de día no válido: %1").arg(lote.inicio_dia);
            return false;
        }
        texto += "INICIO_DIA=" + lote.inicio_dia.toUtf8() + "\r\n";
    }
    for (const QString& retenido : lote.retenidos) {
        bool listado = false;
        // Compared with exact case here. The reader will also demand that the withheld file is
        // listed with 0 rows, so the caller must have written it empty.
        for (const ArchivoLote& a : lote.archivos) listado = listado || a.nombre == retenido;
        if (!listado || !Nombre_Intercambio_Valido(retenido, lote.maquina)) {
            *error = QStringLiteral("El archivo retenido %1 no es de los del lote de %2").arg(retenido, lote.maquina);
            return false;
        }
        texto += "RETENIDO=" + retenido.toUtf8() + "\r\n";
    }
    const QStringList presentes = Archivos(carpeta);
    for (const ArchivoLote& a : lote.archivos) {
        if (!Nombre_Intercambio_Valido(a.nombre, lote.maquina)) {
            *error = QStringLiteral("El archivo %1 no es de la máquina %2").arg(a.nombre, lote.maquina);
            return false;
        }
        // Exact case again: the name in the manifest is the one on disk.
        if (!presentes.contains(a.nombre)) {
            *error = QStringLiteral("No existe el archivo %1").arg(QDir::toNativeSeparators(Ruta(carpeta, a.nombre)));
            return false;
        }
        const QString ruta = Ruta(carpeta, a.nombre);
        // Counted again now rather than taken from the batch, so the manifest describes the file
        // as it is at signing.
        const qint64 filas = Cuenta_Filas_Lote(ruta, error);
        if (filas < 0)
            return false;
        // A count of 0 also stands for "not counted", so only another value is compared: a file
        // that Arma_Lote counted at 120 rows and that now has 118 stops the batch.
        if (a.filas != 0 && a.filas != filas) {
            *error = QStringLiteral("%1 tiene %2 filas y no %3").arg(a.nombre).arg(filas).arg(a.filas);
            return false;
        }
        qint64 bytes = 0;
        QByteArray sha;
        if (!Resumen(ruta, &bytes, &sha, error))
            return false;
        // Name, rows, bytes and digest. The name was checked above and cannot hold "|", so the
        // reader can split on it into exactly four parts.
        texto += "ARCHIVO=" + a.nombre.toUtf8() + '|' + QByteArray::number(filas) + '|' + QByteArray::number(bytes)
                 + '|' + sha + "\r\n";
    }
    // The count closes the manifest: a cut copy of it is never read as a smaller batch.
    texto += "FIN=" + QByteArray::number(lote.archivos.size()) + "\r\n";
    // The signature covers every byte before its line: the store, the batch and every file's digest.
    const QByteArray firma = Firma_Lote(llave, texto);
    if (firma.isEmpty()) {
        *error = QStringLiteral("No se pudo firmar el lote de %1").arg(lote.maquina);
        return false;
    }
    // Appended after signing, so it is not part of the signed text. The line before ends in CR LF,
    // and the reader counts on that to find where the signed bytes stop.
    texto += "FIRMA=" + firma + "\r\n";
    return Escribe_Texto(Ruta(carpeta, Nombre_Manifiesto(lote.maquina, lote.tipo)), texto, error, permisos);
}

// Checks form only: neither the signature nor the files are looked at, and an unsigned manifest is
// accepted with firma empty. leido tells a file that could not be opened from one opened and found
// wrong. lote is assigned only on success.
bool Lee_Manifiesto(const QString& ruta, Lote* lote, QString* error, bool* leido)
{
    const QString visible = QDir::toNativeSeparators(ruta);
    QFile f(ruta);
    if (leido) *leido = false;
    errno = 0;
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("No se puede leer el manifiesto %1: %2").arg(visible, Motivo_Archivo(f, errno));
        return false;
    }
    if (leido) *leido = true;
    // At most 4 MiB are taken. A longer manifest cut before its FIN line is refused like any other
    // incomplete one.
    const QByteArray datos = f.read(4 * 1024 * 1024);
    // The final CR LF leaves an empty last element, so in a signed manifest the signature stands
    // at size - 2. The tests after FIN depend on that.
    const QStringList lineas = QString::fromUtf8(datos).split(QStringLiteral("\r\n"));
    // Returns false so that each refusal can be a single return statement.
    auto malo = [&](const QString& por) {
        *error = QStringLiteral("Manifiesto no válido %1: %2").arg(visible, por);
        return false;
    };
    if (lineas.isEmpty() || lineas.first() != VERSION_MANIFIESTO)
        return malo(QStringLiteral("versión desconocida"));
    Lote l;
    bool fin = false;
    // The line each key that stands once was read on: a second one would be taken silently.
    QMap<QString, int> unicas;
    for (int k = 1; k < lineas.size(); ++k) {
        const QString& linea = lineas.at(k);
        // Once FIN has been seen no further key is read, so nothing can be added to the batch
        // after its count.
        if (fin) {
            // After the count, the signature alone, then the end.
            // 128 digits: an Ed25519 signature; 64: the old version's, read to be refused saying so.
            static const QRegularExpression firma(QStringLiteral("^FIRMA=([0-9a-f]{64}){1,2}$"));
            if (l.firma.isEmpty() && k == lineas.size() - 2 && linea.startsWith(QLatin1String("FIRMA="))) {
                if (!firma.match(linea).hasMatch())
                    return malo(QStringLiteral("firma"));
                l.firma = linea.mid(6).toLatin1();
                // The signed bytes are the file's own up to the signature's line, whatever they decode to.
                l.firmado = datos.left(datos.lastIndexOf("\r\nFIRMA=") + 2);
                continue;
            }
            if (!linea.isEmpty() || k != lineas.size() - 1)
                return malo(QStringLiteral("texto tras el fin"));
            continue;
        }
        const qsizetype igual = linea.indexOf(QLatin1Char('='));
        // Covers both a line without "=" and one with an empty key. Messages give k + 1 because
        // lines are counted from 1.
        if (igual <= 0)
            return malo(QStringLiteral("línea %1").arg(k + 1));
        // Split at the first "=", so a value may contain others.
        const QString clave = linea.left(igual), valor = linea.mid(igual + 1);
        static const QStringList una_vez{QStringLiteral("MAQUINA"), QStringLiteral("EMPRESA"), QStringLiteral("SUCURSAL"),
                                         QStringLiteral("TIPO"), QStringLiteral("FECHA"), QStringLiteral("ID")};
        // Only repetition is caught here. A missing MAQUINA or TIPO fails after the loop, and a
        // missing EMPRESA or SUCURSAL fails in Verifica_Firma_Lote.
        if (una_vez.contains(clave)) {
            if (unicas.contains(clave))
                return malo(QStringLiteral("línea %1: %2= figura dos veces (la primera en la línea %3)")
                                .arg(k + 1).arg(clave).arg(unicas.value(clave)));
            unicas.insert(clave, k + 1);
        }
        if (clave == QLatin1String("MAQUINA")) {
            l.maquina = valor;
        } else if (clave == QLatin1String("EMPRESA")) {
            l.empresa = valor;
        } else if (clave == QLatin1String("SUCURSAL")) {
            l.sucursal = valor;
        } else if (clave == QLatin1String("TIPO")) {
            l.tipo = valor;
        } else if (clave == QLatin1String("FECHA")) {
            l.fecha = QDateTime::fromString(valor, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (!l.fecha.isValid())
                return malo(QStringLiteral("fecha"));
        } else if (clave == QLatin1String("ID")) {
            // Refused here, where its line is known, not where the centre or the store would keep it.
            const qsizetype largo = valor.toUcs4().size();
            // Counted in code points, so a character that takes two UTF-16 units counts once.
            if (largo > Largo_Id_Lote)
                return malo(QStringLiteral("línea %1: el identificador del lote (ID) tiene %2 caracteres y admite %3")
                                .arg(k + 1).arg(largo).arg(Largo_Id_Lote));
            if (Tiene_Control(valor))
                return malo(QStringLiteral("línea %1: el identificador del lote (ID) contiene caracteres no válidos").arg(k + 1));
            l.id = valor;
        } else if (clave == QLatin1String("ACUSE")) {
            // The test on archivos enforces the order the writer uses: these lines stand before
            // the first file.
            if (!Acuse_Valido(valor) || !l.archivos.isEmpty())
                return malo(QStringLiteral("línea %1").arg(k + 1));
            l.acuses << valor;
        } else if (clave == QLatin1String("REPONE")) {
            if (!Reposicion_Valida(valor) || !l.archivos.isEmpty())
                return malo(QStringLiteral("línea %1").arg(k + 1));
            l.repuestas << valor;
        } else if (clave == QLatin1String("DEVUELTA")) {
            if (!Reposicion_Valida(valor, true) || !l.archivos.isEmpty())
                return malo(QStringLiteral("línea %1").arg(k + 1));
            l.devueltas << valor;
        } else if (clave == QLatin1String("INICIO_DIA")) {
            if (!Acuse_Valido(valor) || !l.inicio_dia.isEmpty() || !l.archivos.isEmpty())
                return malo(QStringLiteral("línea %1").arg(k + 1));
            l.inicio_dia = valor;
        } else if (clave == QLatin1String("RETENIDO")) {
            // The files are not known yet at this point, so whether the name belongs to the batch
            // is settled after the loop.
            if (!l.archivos.isEmpty() || l.retenidos.contains(valor, Qt::CaseInsensitive))
                return malo(QStringLiteral("línea %1").arg(k + 1));
            l.retenidos << valor;
        } else if (clave == QLatin1String("ARCHIVO")) {
            const QStringList p = valor.split(QLatin1Char('|'));
            bool ok1 = false, ok2 = false;
            ArchivoLote a;
            // With any other number of parts ok1 and ok2 stay false, and the test below refuses
            // the line.
            if (p.size() == 4) {
                a.nombre = p.at(0);
                a.filas = p.at(1).toLongLong(&ok1);
                a.bytes = p.at(2).toLongLong(&ok2);
                a.sha256 = p.at(3).toLatin1();
            }
            // Of the digest only the length is checked; a wrong one shows when Verifica_Lote
            // compares it with the file.
            if (!ok1 || !ok2 || a.filas < 0 || a.bytes < 0 || a.sha256.size() != 64)
                return malo(QStringLiteral("línea %1").arg(k + 1));
            // One file loaded twice would be consolidated twice, and its removal then fails.
            for (const ArchivoLote& otro : std::as_const(l.archivos))
                if (otro.nombre.compare(a.nombre, Qt::CaseInsensitive) == 0)
                    return malo(QStringLiteral("el archivo %1 figura dos veces (línea %2)").arg(a.nombre).arg(k + 1));
            l.archivos << a;
        } else if (clave == QLatin1String("FIN")) {
            bool ok = false;
            // The conversion runs first and sets ok. The second test is needed because a text that
            // is no number converts to 0, which would equal the count of a batch without files.
            if (valor.toLongLong(&ok) != l.archivos.size() || !ok)
                return malo(QStringLiteral("faltan archivos"));
            fin = true;
        } else {
            // Unknown keys are refused, not skipped: a key added to the writer makes readers
            // without it reject the manifest.
            return malo(QStringLiteral("línea %1").arg(k + 1));
        }
    }
    if (!fin)
        return malo(QStringLiteral("incompleto"));
    // Done after the loop because the keys that stand once may come in any order, so the machine
    // need not be known while files are read. The file names checked next are later joined to the
    // folder, and this keeps path separators out of them.
    if (!Maquina_Valida(l.maquina) || !Maquina_Valida(l.tipo))
        return malo(QStringLiteral("máquina o tipo"));
    for (const ArchivoLote& a : l.archivos)
        if (!Nombre_Intercambio_Valido(a.nombre, l.maquina))
            return malo(QStringLiteral("nombre de archivo %1").arg(a.nombre));
    // A file withheld is one of the batch's, written empty.
    for (const QString& retenido : std::as_const(l.retenidos)) {
        bool vacio = false;
        for (const ArchivoLote& a : std::as_const(l.archivos))
            if (a.nombre.compare(retenido, Qt::CaseInsensitive) == 0) vacio = a.filas == 0;
        if (!vacio) return malo(QStringLiteral("el archivo retenido %1 no figura vacío en el lote").arg(retenido));
    }
    *lote = l;
    return true;
}

// Fails as Rechazado when the batch itself is at fault and as Local when this computer cannot load
// its key, so a caller can tell a bad batch from a local problem. Read fallo only after a false
// return, since it is set before the first check. The batch must come from Lee_Manifiesto, which
// fills firma and firmado.
bool Verifica_Firma_Lote(const Lote& lote, const QString& tipo, LadoLote lado, QString* error, FalloLote* fallo)
{
    if (fallo) *fallo = FalloLote::Rechazado;
    // Said as the incomplete batch's refusal is: the run's line adds that it was not loaded.
    const QString rechazo = QStringLiteral("Lote rechazado de ") + lote.maquina + QStringLiteral(": ");
    if (lote.firma.isEmpty()) {
        *error = rechazo + QStringLiteral("no está firmado");
        return false;
    }
    if (!Codigo_Tienda_Valido(lote.empresa) || !Codigo_Tienda_Valido(lote.sucursal)) {
        *error = rechazo + QStringLiteral("no dice de qué tienda es");
        return false;
    }
    const QString tienda = Nombre_Tienda(lote.empresa, lote.sucursal);
    // Lee_Manifiesto lets 64 or 128 hex digits through. The shorter form is turned away here,
    // before any key is loaded, with a message on how to renew the keys.
    if (lote.firma.size() != 128) {
        *error = rechazo + QStringLiteral("está firmado a la manera anterior, con una clave que cada lado podía usar para firmar por "
                                          "el otro: no se toma; ") + Como_Renovar_Claves_Lote(lote.empresa, lote.sucursal);
        return false;
    }
    ClaveLote clave;
    // A store loads its one key and requires the batch to name the same store. The centre has to
    // choose the key by the store the manifest states, which is not yet proven; EMPRESA and
    // SUCURSAL lie inside the signed bytes, so the check below covers that statement too.
    if (lado == LadoLote::Tienda) {
        if (!Clave_Lote(LadoLote::Tienda, QString(), QString(), &clave, error)) {
            *error = rechazo + *error;
            if (fallo) *fallo = FalloLote::Local;
            return false;
        }
        if (clave.empresa != lote.empresa || clave.sucursal != lote.sucursal) {
            *error = rechazo + (tipo == QLatin1String(TIPO_LOTE_FIN_DIA) ? QStringLiteral("es de la tienda ")
                                                                         : QStringLiteral("es para la tienda "))
                + tienda + QStringLiteral(" y este equipo es de la tienda ") + Nombre_Tienda(clave.empresa, clave.sucursal);
            return false;
        }
    } else if (!Clave_Lote(LadoLote::Central, lote.empresa, lote.sucursal, &clave, error)) {
        *error = rechazo + *error;
        if (fallo) *fallo = FalloLote::Local;
        return false;
    }
    // The key is the one of the direction the reader expects, never the one the manifest names.
    if (!Firma_Valida(Publica_De_Tipo(clave, tipo), lote.firmado, lote.firma)) {
        *error = rechazo + QStringLiteral("la firma no es válida: no firmó el manifiesto la clave de ")
            + (tipo == QLatin1String(TIPO_LOTE_FIN_DIA) ? QStringLiteral("fin de día de la tienda ") + tienda
                                                        : QStringLiteral("inicio de día de la central"))
            + QStringLiteral(", o se cambió después de firmado");
        return false;
    }
    return true;
}

// The steps go from cheap to costly: one manifest, readable, of this machine and type, signed, and
// then each file by presence, size, digest and rows. fallo sorts the failure: Sin_Lote for no
// manifest, Incompleto for files missing or different, Rechazado for a batch not to be taken,
// Local for a read or key problem on this computer. lote may be null and is filled only when
// everything matches.
bool Verifica_Lote(const QString& carpeta, const QString& maquina, const QString& tipo, LadoLote lado, Lote* lote,
                   QString* error, FalloLote* fallo)
{
    FalloLote propio = FalloLote::Ninguno;
    // With no fallo given the class goes to a local variable, so the code below needs no null
    // test.
    FalloLote& f = fallo ? *fallo : propio;
    f = FalloLote::Ninguno;
    auto falla = [&](FalloLote clase, const QString& texto) {
        f = clase;
        *error = texto;
        return false;
    };
    // One listing serves all the lookups; a file that arrives during the check is not seen until
    // the next call.
    const QStringList presentes = Archivos(carpeta);
    const QStringList manifiestos = Nombres_Iguales(presentes, Nombre_Manifiesto(maquina, tipo));
    if (manifiestos.isEmpty())
        return falla(FalloLote::Sin_Lote, QStringLiteral("No hay lote %1 de la máquina %2").arg(tipo, maquina));
    if (manifiestos.size() > 1)
        return falla(FalloLote::Rechazado, QStringLiteral("Hay más de un manifiesto %1").arg(manifiestos.join(QStringLiteral(", "))));
    Lote l;
    bool leido = false;
    if (!Lee_Manifiesto(Ruta(carpeta, manifiestos.first()), &l, error, &leido))
        return falla(leido ? FalloLote::Rechazado : FalloLote::Local, *error);
    // The name of the file alone proves nothing: a manifest renamed to another machine or type is
    // refused by what it says inside.
    if (l.maquina.compare(maquina, Qt::CaseInsensitive) != 0 || l.tipo.compare(tipo, Qt::CaseInsensitive) != 0)
        return falla(FalloLote::Rechazado, QStringLiteral("El manifiesto %1 es de %2 %3").arg(manifiestos.first(), l.maquina, l.tipo));
    // Before the loop, so that no listed name or digest is acted on until the signature holds.
    if (!Verifica_Firma_Lote(l, tipo, lado, error, &f))
        return false;
    for (ArchivoLote& a : l.archivos) {
        const QStringList nombres = Nombres_Iguales(presentes, a.nombre);
        if (nombres.isEmpty())
            return falla(FalloLote::Incompleto, QStringLiteral("Lote incompleto de %1: falta %2").arg(maquina, a.nombre));
        if (nombres.size() > 1)
            return falla(FalloLote::Rechazado, QStringLiteral("Hay más de un archivo %1").arg(a.nombre));
        const QString ruta = Ruta(carpeta, nombres.first());
        qint64 bytes = 0;
        QByteArray sha;
        if (!Resumen(ruta, &bytes, &sha, error))
            return falla(FalloLote::Local, *error);
        // A file still being copied, or one from another batch under the same name, ends here.
        if (bytes != a.bytes || sha != a.sha256)
            return falla(FalloLote::Incompleto,
                         QStringLiteral("Lote incompleto de %1: %2 no es el del manifiesto").arg(maquina, nombres.first()));
        // The file is the one its signer listed: one it cannot count was signed so.
        const qint64 filas = Cuenta_Filas_Lote(ruta, error);
        if (filas < 0)
            return falla(FalloLote::Rechazado, *error);
        if (filas != a.filas)
            return falla(FalloLote::Incompleto, QStringLiteral("Lote incompleto de %1: %2 tiene %3 filas y no %4")
                                                    .arg(maquina, nombres.first()).arg(filas).arg(a.filas));
        // The caller gets the spelling found on disk, so it can open the file on a case-sensitive
        // system even if the manifest writes it differently.
        a.nombre = nombres.first();
    }
    if (lote)
        *lote = l;
    return true;
}

// Goes by file names alone and opens nothing, so a machine listed here may still fail
// Verifica_Lote. Names that differ only in case count once, with the spelling of the first in name
// order.
QStringList Maquinas_Con_Lote(const QString& carpeta, const QString& tipo)
{
    QStringList r;
    for (const QString& n : Archivos(carpeta)) {
        const QString m = Maquina_De_Manifiesto(n, tipo);
        if (!m.isEmpty() && !r.contains(m, Qt::CaseInsensitive))
            r << m;
    }
    return r;
}

bool Elimina_Lote(const QString& carpeta, const Lote& lote, QString* error)
{
    // The manifest goes first: a removal cut short leaves data files without a manifest, which no
    // reader takes for a batch, never a manifest that names files already gone.
    const QStringList presentes = Archivos(carpeta);
    // Takes every spelling of each name. Since the list comes from what is present, files already
    // gone are no error and a removal that failed halfway can be run again.
    QStringList nombres = Nombres_Iguales(presentes, Nombre_Manifiesto(lote.maquina, lote.tipo));
    for (const ArchivoLote& a : lote.archivos)
        nombres << Nombres_Iguales(presentes, a.nombre);
    for (const QString& n : nombres) {
        QFile f(Ruta(carpeta, n));
        errno = 0;
        // Stops at the first failure, leaving the files after it in place.
        if (!f.remove()) {
            *error = QStringLiteral("No se puede eliminar %1: %2").arg(QDir::toNativeSeparators(f.fileName()), Motivo_Archivo(f, errno));
            return false;
        }
    }
    return true;
}

// Picks the data files by name, whether or not a manifest lists them. For machine "CAJA1" an end
// of day takes "CAJA1_TM_FA_..." and any other type "CAJA1_PV_...". The manifest has "_LOTE_" in
// that place and is not matched.
QStringList Archivos_Datos_Lote(const QStringList& nombres, const QString& maquina, const QString& tipo)
{
    const QString prefijo = maquina
        + (tipo.compare(QLatin1String(TIPO_LOTE_FIN_DIA), Qt::CaseInsensitive) == 0 ? QStringLiteral("_TM_FA_")
                                                                                    : QStringLiteral("_PV_"));
    QStringList r;
    for (const QString& n : nombres)
        if (n.startsWith(prefijo, Qt::CaseInsensitive) && n.endsWith(QStringLiteral(".Kvl"), Qt::CaseInsensitive)
            && Nombre_Intercambio_Valido(n))
            r << n;
    return r;
}

// Gives a fragment to place inside a longer message. At most three names are shown: five files a
// to e read "a, b, c, ..." after the full count of 5.
QString Motivo_Sin_Manifiesto(const QString& maquina, const QString& tipo, const QStringList& datos)
{
    QStringList primeros = datos.mid(0, 3);
    if (datos.size() > 3) primeros << QStringLiteral("...");
    return QStringLiteral("hay %1 archivo(s) del lote (%2) sin su manifiesto %3")
        .arg(datos.size())
        .arg(primeros.join(QStringLiteral(", ")), Nombre_Manifiesto(maquina, tipo));
}
