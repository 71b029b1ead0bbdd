// The central end of day at scale: TIENDAS store batches of FACTURAS invoices of LINEAS lines, all
// sixteen files written as the stores write them, consolidated by the mode-4 job (one call of the
// builder per store machine, as the driver makes them) in one copy of the template; the same
// files loaded with plain COPY into tables of text columns; a reference that writes the same end
// state with plain set-based statements (as the server's superuser, triggers off) in a second
// copy; and, in a third copy, the same invoices entered and then posted one at a time through
// FA_Facturacion. Every table the end of day writes is compared between the copies.
//   kvl_bench_fin_dia SOCKET BASE_MODO4 BASE_REFERENCIA BASE_UNA|- USUARIO SUPERUSUARIO TIENDAS FACTURAS LINEAS CARPETA
//   (the login's password: PGPASSWORD; the superuser enters by peer)
#include "frame/db/EnlaceBD.h"
#include "sync/Bitacora.h"
#include "sync/Trabajos.h"
#include "tests/support/ArchivosFinDia.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

// A store's code: two base-36 digits, so that 100 stores (and more) fit a series of char(3).
QString Codigo(int tienda)
{
    // The two digits are the quotient and the remainder by 36: store 100 gives 2 and 28, so "2S",
    // and store 1295 gives 35 and 35, "ZZ". From 1296 on the first digit wraps round and codes
    // repeat, which is why main refuses more than 1295 stores.
    static const char digitos[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return QString(QLatin1Char(digitos[tienda / 36 % 36])) + QLatin1Char(digitos[tienda % 36]);
}
// This name ties the two sides together. It prefixes the store's files, Ejecuta_SRV_Fin_Dia
// receives it as the machine, and the reference looks it up as NOMBRE_PC in GN_PUNTO_VENTA to find
// the store's company and branch. A change here has to be matched by the tills in the template.
QString Maquina(int tienda) { return QStringLiteral("CAJA-") + Codigo(tienda); }
// The store's till, on its machine and series (bench/fin_dia makes them).
QString Caja(int tienda) { return QStringLiteral("C") + Codigo(tienda); }
// The letter and two digits fill the three characters that the reference's r_mov keeps for a
// series. The closing counts in main find the benchmark's invoices with LIKE 'S__', so another
// prefix or length would make them count nothing.
QString Serie(int tienda) { return QStringLiteral("S") + Codigo(tienda); }
// Products are numbered from 1 and padded with zeros to five digits, so product 7 is B00007.
QString Producto(int p) { return QStringLiteral("B%1").arg(p, 5, 10, QLatin1Char('0')); }

// What the template holds (bench.parametros).
struct Plantilla {
    // Used as a modulus when a line picks its product, so it must not be zero. The check in main
    // that LINEAS is not above this number sees to that, since LINEAS is at least 1.
    int productos = 0;
    // The known clients go from 1 to this number. Escribe_Tienda takes it as a modulus and gives
    // client k the identity Hk and the code 10 + k.
    int clientes = 0;
    int facturas_historia = 0;   // each series' invoices before the batch's, numbered from 1
    // The comparisons of the movement tables leave out movements of the invoices' type up to this
    // number, so that rows already in the template do not enter the digests.
    qint64 movimientos_historia = 0;
    // Empty until main reads it from the reference copy. It has to be set before the first call of
    // Diferencias, whose filters on the movement tables put it into their SQL; writing the files
    // does not need it.
    QString tipo;   // the movement type of the invoices' exits
};

// A fixed day, not today's, so that the same arguments give files with the same dates on each run.
// The invoices, returns, closings and deposits take their dates from it.
const QDate dia(2026, 3, 2);

// Seconds since the epoch, as the script's `date +%s.%N` gives them.
double Ahora() { return QDateTime::currentMSecsSinceEpoch() / 1000.0; }

// One store's day as its end of day writes it: its range and closing with its deposit, its
// invoices (some annulled, with a reason the company has, the moment and the user) to walk-in,
// known and new clients (the new ones and some known ones in the clients' file), paid in cash, by
// card, by cheque, in vouchers or by card and cash, with observations and discounts, their lines
// over the products, some lines with subcodes, some reservations and returns.
bool Escribe_Tienda(const QString& carpeta, int tienda, int facturas, int lineas, const Plantilla& p, QString* error)
{
    const QVariant nulo;
    const QString emp = QStringLiteral("01"), suc = QStringLiteral("01");
    // One list for each kind of row that varies with the invoices. The rows of an invoice are
    // joined by company, branch and the entry number f; the lines, payments and returns carry
    // neither series nor invoice number, and the reference gets both by joining with the header on
    // these three values.
    QList<QList<QVariant>> clientes, encabezados, detalle, obs, descuentos, otros, cheques, tarjetas, subcodigos, reservas,
        reservas_sc, devoluciones, devoluciones_sc;
    // The day's takings by means of payment, for the closing and the deposit. They are rounded to
    // cents after each addition, so that the binary error of the doubles does not build up over
    // many invoices.
    double efectivo_dia = 0, cheques_dia = 0, tarjetas_dia = 0, otros_dia = 0;
    // The closing and its deposit carry this same moment along with the same till, currency and
    // closing number, so the two rows belong together.
    const QDateTime cierre(dia, QTime(18, 30));
    // What an invoice holds depends on the store, on f, on the number of lines and on the
    // template's sizes, with nothing random. The remainders of f choose the client, the payment
    // and the extras, and the checks in main rely on them to work out the expected counts.
    for (int f = 1; f <= facturas; ++f) {
        // The batch goes on from the template's numbering: with 1000 invoices of history, f = 1
        // becomes invoice 1001. The comparison filters and the closing counts tell the batch from
        // the history by numero_factura > 1000.
        const int numero = p.facturas_historia + f;
        // An annulled invoice has an f that is a multiple of 50, hence also of 10 and 5: it goes
        // to the walk-in client and is paid in cash. The count of posted invoices expected by main
        // subtracts facturas / 50 for each store and must follow a change here.
        const bool anulada = f % 50 == 0;
        // The client: walk-in, new (code 0, an identity the centre does not know) or known.
        QString nit, nombre;
        int cliente;
        // Of ten consecutive invoices two are for the walk-in client, one for a new client and
        // seven for known ones. From 10 to 19, for example, 10 and 11 are walk-in, 12 is new and
        // 13 to 19 are known.
        if (f % 10 < 2) {
            nit = QStringLiteral("CF");
            cliente = 2;
            nombre = QStringLiteral("Consumidor final");
        } else if (f % 10 == 2) {
            // The store's code in the identity keeps new clients of different stores apart:
            // invoice 12 of store 1 gives N01-12 and that of store 2 gives N02-12. The expected
            // number of new clients in main counts them per store and would come out too high if
            // stores shared them.
            nit = QStringLiteral("N%1-%2").arg(Codigo(tienda)).arg(f);
            // Code 0 goes into the client's row and into the invoice header alike. The reference
            // first gives the client a code, then finds it again for the header through the
            // identity, so both rows must carry the same nit.
            cliente = 0;
            nombre = QStringLiteral("Cliente nuevo %1 de la tienda %2").arg(f).arg(Codigo(tienda));
            clientes << QList<QVariant>{emp, nit, 0, nombre, QStringLiteral("Zona %1").arg(f % 21 + 1), QStringLiteral("5555-%1").arg(f, 4, 10, QLatin1Char('0')),
                                        QStringLiteral("N"), QStringLiteral("S"), 0, QStringLiteral("GTQ"), nulo, QStringLiteral("N")};
        } else {
            // Consecutive invoices take consecutive clients, and each store starts 997 further on,
            // wrapping at the number of clients. With 5000 clients, invoice 3 of store 1 gives
            // (997 + 3) % 5000 + 1 = 1001, so identity H1001 and code 1011.
            const int k = (tienda * 997 + f) % p.clientes + 1;
            nit = QStringLiteral("H%1").arg(k);
            cliente = 10 + k;
            nombre = QStringLiteral("Cliente de banco %1").arg(k);
            // These invoices have an f ending in 4 or 9, so they do fall in this branch. The
            // client keeps its code but gets a name with the store's code, which makes the
            // consolidation update a client it already has. When two stores rename the same
            // client, the later batch decides the name, so the order of the stores shows in the
            // result.
            if (f % 25 == 4) {
                nombre += QStringLiteral(" (tienda %1)").arg(Codigo(tienda));
                clientes << QList<QVariant>{emp, nit, cliente, nombre, QStringLiteral("Avenida %1").arg(k), QStringLiteral("2222-%1").arg(k),
                                            QStringLiteral("N"), QStringLiteral("S"), 0, QStringLiteral("GTQ"), nulo, QStringLiteral("N")};
            }
        }
        double bruto = 0, total = 0;
        for (int l = 1; l <= lineas; ++l) {
            // The lines of an invoice take consecutive products, so none repeats as long as there
            // are at least as many products as lines, which main checks. With 1000 products and 4
            // lines, invoice 2 of store 1 takes products 141 to 144 and invoice 3 goes on at 145.
            const QString producto = Producto((tienda * 131 + f * lineas + l) % p.productos + 1);
            // From 1 to 3 units; the row also writes the same quantity in stock units. For f = 1
            // and l = 1 it is 1 + 2 % 3 = 3.
            const int cantidad = 1 + (f + l) % 3;
            // Multiples of 25 from 50 to 250. Since 25 * 1.12 is 28, the line's amounts with tax
            // are whole numbers: f = 1 and l = 1 give a price of 100, a gross amount of 300 and a
            // total of 336.
            const int precio = 25 * (2 + (f + l) % 9);
            const double b = cantidad * precio;
            // Amounts in cents, as the till writes them.
            detalle << QList<QVariant>{emp, suc, f, producto, QStringLiteral("UNI"), l, cantidad, cantidad, 0, precio, 0, precio,
                                       Centavos(precio * 1.12), b, 0, 0, b, Centavos(b * 0.12), Centavos(b * 1.12)};
            bruto += b;
            // The invoice's total is the sum of the line totals already rounded, not a rounding of
            // the whole. The reference writes the header from the sums of its lines, so the header
            // in the file has to agree with them to the cent.
            total = Centavos(total + Centavos(b * 1.12));
            // The subcode covers the whole quantity of the invoice's first line and names the same
            // product and unit as that line.
            if (l == 1 && f % 10 == 3) {
                subcodigos << QList<QVariant>{emp, suc, f, producto, QStringLiteral("UNI"), QStringLiteral("T-M"), cantidad};
            }
            // A reservation goes with its subcode row, and both name the same warehouse, location,
            // product and unit. The reference loads the two files and posts nothing from them.
            if (l == 1 && f % 40 == 9) {
                reservas << QList<QVariant>{emp, suc, f, QStringLiteral("PRI"), QStringLiteral("A-01"), producto, QStringLiteral("UNI"), 1, 1};
                reservas_sc << QList<QVariant>{emp, suc, f, QStringLiteral("PRI"), QStringLiteral("A-01"), producto, QStringLiteral("UNI"), QStringLiteral("T-M"), 1, 1};
            }
            // These invoices have an f ending in 3: they belong to a known client, so the return
            // never carries code 0, and they are not annulled, since an annulled one ends in 0.
            // One unit of the first line comes back, applied at 100 per cent.
            if (l == 1 && f % 30 == 13) {
                // The return and its subcode carry the same moment. The reference matches a
                // subcode to its line by this value as well as by product, unit, warehouse and
                // location, so two different times would leave the subcode without a return.
                const QDateTime cuando(dia, QTime(16, 0));
                devoluciones << QList<QVariant>{emp, suc, f, cuando, cliente, producto, QStringLiteral("UNI"), QStringLiteral("PRI"), QStringLiteral("A-01"), nulo,
                                                QStringLiteral("GTQ"), 1, nulo, 1, 1, 1, 100};
                devoluciones_sc << QList<QVariant>{emp, suc, f, cuando, cliente, producto, QStringLiteral("UNI"), QStringLiteral("PRI"), QStringLiteral("A-01"),
                                                   QStringLiteral("T-M"), 1};
            }
        }
        // The payment.
        double efectivo = 0, cheque = 0, tarjeta = 0, vale = 0;
        // Of the invoices 1 to 10, numbers 2 and 7 are paid by card, 3 and 8 by cheque, 4 and 9
        // half in cash and half by card, and 1, 5, 6 and 10 in cash, which is also where the
        // annulled ones fall.
        switch (f % 5) {
        case 2: tarjeta = total; break;
        case 3: cheque = total; break;
        case 4:
            // Half of the total rounded to cents: 336 gives 16800 / 100 = 168. The card takes what
            // is left instead of a half of its own, so that the two parts add up to the total
            // whatever the rounding did.
            efectivo = std::round(total * 50) / 100;
            tarjeta = Centavos(total - efectivo);
            break;
        default: efectivo = total;
        }
        if (f % 40 == 7 && efectivo >= 10) {
            vale = 10;
            efectivo = Centavos(efectivo - 10);
            otros << QList<QVariant>{emp, suc, f, QStringLiteral("VALE"), 1, QStringLiteral("V-%1").arg(f), QString(), QString(), QString(), vale};
        }
        // A card or cheque row is written just for a positive amount. The reference fills the
        // header's card and cheque amounts from the sums of these rows, with 0 where there are
        // none, but takes the cash from the header itself, so rows and header must be kept in
        // step.
        if (tarjeta > 0) {
            tarjetas << QList<QVariant>{emp, suc, f, QStringLiteral("4111 1111 1111 %1").arg(f % 10000, 4, 10, QLatin1Char('0')), QStringLiteral("12/28"),
                                        QStringLiteral("VISA"), 100000 + f, tarjeta};
        }
        if (cheque > 0) {
            cheques << QList<QVariant>{emp, suc, f, QStringLiteral("BI"), QStringLiteral("A"), 5000 + f, dia, cheque};
        }
        // The comma and the double quotes in the text have to survive the CSV format: the writer
        // must quote the field, and COPY must read it back as one value.
        if (f % 10 == 5) obs << QList<QVariant>{emp, suc, f, QStringLiteral("Entregar por la tarde, \"con cuidado\"")};
        if (f % 15 == 7) descuentos << QList<QVariant>{emp, suc, f, QStringLiteral("PROMO")};
        // An annulled invoice keeps its payment in its header but adds nothing to the day's
        // takings, so the closing and the deposit cover the valid invoices alone.
        if (!anulada) {
            efectivo_dia = Centavos(efectivo_dia + efectivo);
            cheques_dia = Centavos(cheques_dia + cheque);
            tarjetas_dia = Centavos(tarjetas_dia + tarjeta);
            otros_dia = Centavos(otros_dia + vale);
        }
        // Invoices are entered one second apart from 08:00, so number 90 at 08:01:30. The
        // remainder by 36000 keeps them within ten hours, the last at 17:59:59, and an annulment
        // one minute later still falls before the closing at 18:30.
        const QDateTime creada(dia, QTime(8, 0).addSecs(f % 36000));
        // State F marks a valid invoice and X an annulled one. The posting takes the F rows, and
        // the reason, the text, the user and the moment of the annulment are null on them.
        encabezados << QList<QVariant>{emp, suc, f, Caja(tienda), Serie(tienda), numero, dia, QString(anulada ? QStringLiteral("X") : QStringLiteral("F")),
                                       QStringLiteral("cajero"), creada, nulo, nulo, 12, 0, 0, 0, nit, cliente, nulo, QStringLiteral("V01"),
                                       QStringLiteral("GTQ"), 1, 1, 1, bruto, 0, 0, bruto, Centavos(total - bruto), total, efectivo, cheque, tarjeta, vale, 0, 1,
                                       anulada ? QVariant(QStringLiteral("ERR")) : nulo, anulada ? QVariant(QStringLiteral("Error de cobro")) : nulo,
                                       anulada ? QVariant(QStringLiteral("cajero")) : nulo, anulada ? QVariant(creada.addSecs(60)) : nulo, nombre,
                                       QStringLiteral("Ciudad"), 1};
    }
    // What the till took in the day over the four means of payment, written as the closing's
    // amount received.
    const double recibido = Centavos(efectivo_dia + cheques_dia + tarjetas_dia + otros_dia);
    // Rows by file suffix. Sixteen entries are inserted, one for each kind of file, also where the
    // list is empty, as happens with returns when a store has fewer than 13 invoices.
    QMap<QString, QList<QList<QVariant>>> filas;
    filas.insert(QStringLiteral("_TM_FA_CLIENTE.Kvl"), clientes);
    // The reported and the counted amounts are the same four values, so the difference written for
    // the closing is 0.
    filas.insert(QStringLiteral("_TM_FA_PUNTO_VENTA_CUADRE.Kvl"),
                 {QList<QVariant>{emp, suc, Caja(tienda), QStringLiteral("GTQ"), cierre, 1, efectivo_dia, cheques_dia, tarjetas_dia, otros_dia,
                                  efectivo_dia, cheques_dia, tarjetas_dia, otros_dia, 0, nulo, 0, QStringLiteral("cajero"), recibido}});
    // The deposit slip holds the day's cash and cheques and their sum; card payments do not go to
    // the bank this way and are left out.
    filas.insert(QStringLiteral("_TM_FA_PUNTO_VENTA_DEPOSITO.Kvl"),
                 {QList<QVariant>{emp, suc, Caja(tienda), QStringLiteral("GTQ"), cierre, 1, QStringLiteral("BI"), QStringLiteral("C1"),
                                  QString(QStringLiteral("BOL-") + Codigo(tienda)), efectivo_dia, 0, cheques_dia, Centavos(efectivo_dia + cheques_dia)}});
    // The range's current number is that of the batch's last invoice: with 1000 invoices of
    // history and 50 in the batch, 1050. Both sides replace or extend the centre's range from this
    // row, and the result is compared.
    filas.insert(QStringLiteral("_TM_FA_SERIE_CORRELATIVO.Kvl"),
                 {QList<QVariant>{emp, suc, Serie(tienda), 1, 1, p.facturas_historia + facturas, 9999999, 100,
                                  QString(QStringLiteral("BANCO-") + Serie(tienda)), QStringLiteral("administrador"),
                                  QDateTime(QDate(2025, 3, 1), QTime(8, 0)), QStringLiteral("A")}});
    filas.insert(QStringLiteral("_TM_FA_FACTURA_ENC.Kvl"), encabezados);
    filas.insert(QStringLiteral("_TM_FA_FACTURA_OBS.Kvl"), obs);
    filas.insert(QStringLiteral("_TM_FA_FACTURA_DESCUENTO.Kvl"), descuentos);
    filas.insert(QStringLiteral("_TM_FA_FACTURA_OTROS.Kvl"), otros);
    filas.insert(QStringLiteral("_TM_FA_FACTURA_CHEQUE.Kvl"), cheques);
    filas.insert(QStringLiteral("_TM_FA_FACTURA_DET.Kvl"), detalle);
    filas.insert(QStringLiteral("_TM_FA_FACTURA_RESERVA.Kvl"), reservas);
    filas.insert(QStringLiteral("_TM_FA_FACTURA_DEVOLUCION.Kvl"), devoluciones);
    filas.insert(QStringLiteral("_TM_FA_FACTURA_DET_SUBCODIGO.Kvl"), subcodigos);
    filas.insert(QStringLiteral("_TM_FA_FACTURA_RESERVA_SUBCODIGO.Kvl"), reservas_sc);
    filas.insert(QStringLiteral("_TM_FA_FACTURA_DEVOLUCION_SUBCODIGO.Kvl"), devoluciones_sc);
    filas.insert(QStringLiteral("_TM_FA_FACTURA_TC.Kvl"), tarjetas);
    return Escribe_Archivos_Tienda(carpeta, Maquina(tienda), filas, error);
}

// The baseline table of a file, in the login's schema bench: as many text columns as the file has.
QString Tabla_Copia(const ArchivoTienda& a)
{
    // Drops the extension and lowers the case, so that _TM_FA_CLIENTE.Kvl becomes
    // bench.copia_tm_fa_cliente. In lower case the name reads the same in SQL with or without
    // quotes.
    return QStringLiteral("bench.copia") + QString::fromLatin1(a.sufijo).section(QLatin1Char('.'), 0, 0).toLower();
}

// One file into `tabla` (with its `columnas`, or all) with COPY, in the connection's open
// transaction; adds the rows to *filas.
bool Copia_Archivo(EnlaceBD& e, const QString& ruta, const QString& tabla, const QString& columnas, bool encabezado, qint64* filas,
                   QString* error)
{
    // The file closes by itself when the function returns, by whichever path.
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return false;
    }
    // With an empty column list the statement names the table alone and the file must have all its
    // columns in order. HEADER true makes the server skip the first line, so a wrong flag would
    // lose a row or load the titles as data.
    const QByteArray sql = QStringLiteral("COPY %1%2 FROM STDIN (FORMAT csv, HEADER %3)")
                               .arg(tabla, columnas.isEmpty() ? QString() : QStringLiteral(" (") + columnas + QLatin1Char(')'),
                                    encabezado ? QStringLiteral("true") : QStringLiteral("false"))
                               .toUtf8();
    if (!e.Inicia_Copia_Entrada(sql, error)) return false;
    // The file goes in pieces of up to 1 MiB, so its size does not matter for memory. A piece may
    // end in the middle of a row, since COPY takes the data as one stream.
    while (!f.atEnd()) {
        if (!e.Envia_Copia(f.read(1 << 20), error)) {
            // The copy under way has to be ended before the connection can take other statements,
            // such as the caller's rollback.
            e.Abandona_Copia(QStringLiteral("lectura"));
            return false;
        }
    }
    qint64 copiadas = 0;
    // A row that the table does not accept may show up only here, when the server closes the copy.
    // The rows are added to the caller's count after this succeeds.
    if (!e.Termina_Copia(error, nullptr, &copiadas)) return false;
    *filas += copiadas;
    return true;
}

// Every file of one machine with COPY, in one transaction.
bool Copia_Tienda(EnlaceBD& e, const QString& carpeta, const QString& maquina, qint64* filas, QString* error)
{
    // The sixteen loads share one transaction, so a file that fails takes the machine's earlier
    // files back with it. This also gives the baseline one commit per store, like the other sides
    // it is timed against.
    if (!e.Inicia(error)) return false;
    for (const ArchivoTienda& a : archivos_tienda) {
        if (!Copia_Archivo(e, carpeta + QLatin1Char('/') + maquina + QLatin1String(a.sufijo), Tabla_Copia(a), QString(), a.encabezado, filas,
                           error)) {
            e.Deshace();
            return false;
        }
    }
    return e.Confirma(error);
}

// Each file's staging table and its columns in the file's order, as the mode-4 job loads them;
// the reference loads each into a temporary table like it (r_ and the table's name after TM_FA_).
struct CargaReferencia {
    // The suffix and the column list are kept as pointers to the job's own texts, not copied, so
    // those texts must live as long as the program uses the list.
    const char* sufijo;
    // In lower case and without the prefix: factura_enc stands for the staging table
    // tm_fa_factura_enc and for the temporary table r_factura_enc made like it.
    QString tabla;
    const char* columnas;
};
const QList<CargaReferencia>& Cargas_Referencia()
{
    // Built once, at the first call, from the job's own list of loads, so the reference reads the
    // same files with the same columns in the same order. Cutting as many characters as the prefix
    // has assumes that the job's tables all start with it.
    static const QList<CargaReferencia> cargas = [] {
        QList<CargaReferencia> r;
        for (const CargaLoteFinDia& c : Cargas_Lote_Fin_Dia())
            r.append({c.sufijo, QString::fromLatin1(c.tabla).toLower().mid(int(qstrlen("tm_fa_"))), c.columnas});
        return r;
    }();
    return cargas;
}

// Finds the file by the text of its suffix, not by the pointer, because the suffixes here come
// from another list than archivos_tienda. A suffix that is not found counts as a file without a
// header line.
bool Encabezado(const char* sufijo)
{
    for (const ArchivoTienda& a : archivos_tienda) {
        if (qstrcmp(a.sufijo, sufijo) == 0) return a.encabezado;
    }
    return false;
}

// The reference's staging, typed as the job's, emptied at each commit, and its movements.
QString Tablas_Referencia()
{
    QString sql;
    for (const CargaReferencia& c : Cargas_Referencia()) {
        // LIKE copies the columns' names, types and NOT NULL, but no indexes or keys. Emptying at
        // commit is what lets Referencia_Tienda start each store with empty tables; it also means
        // that loading and using them must happen in one transaction.
        sql += QStringLiteral("CREATE TEMP TABLE r_%1 (LIKE public.tm_fa_%1) ON COMMIT DELETE ROWS;").arg(c.tabla);
    }
    // The working tables of the posting and the returns. r_mov numbers the invoices of the batch
    // from 1, r_base holds where the movement counter stood before it and r_lin the lines that
    // leave stock; r_dl holds the lines returned, r_dv one row per return and r_dm its entry
    // movements.
    return sql + QStringLiteral(
                     "CREATE TEMP TABLE r_mov (emp char(5), suc char(5), serie char(3), num numeric, fecha date, mov numeric) "
                     "ON COMMIT DELETE ROWS;"
                     "CREATE TEMP TABLE r_base (emp char(5), base numeric) ON COMMIT DELETE ROWS;"
                     "CREATE TEMP TABLE r_lin (emp char(5), mov numeric, ubica text, prod text, um char(5), cant_um numeric, "
                     "cant_st numeric, costo numeric) ON COMMIT DELETE ROWS;"
                     "CREATE TEMP TABLE r_dl (ord bigint, emp char(5), suc char(5), sec integer, fecha timestamp(3), cli integer, nivel text, "
                     "moneda char(5), tc numeric, tmb numeric, td numeric, prod text, um text, bod text, ubica text, motivo text, pct numeric, "
                     "cant numeric, st numeric, pu numeric, dp numeric, pu_neto numeric, pu_iva numeric, vb numeric, vdp numeric, vdc numeric, "
                     "vn numeric, vi numeric, vt numeric, aplicado numeric) ON COMMIT DELETE ROWS;"
                     "CREATE TEMP TABLE r_dv (ord bigint, emp char(5), suc char(5), numero numeric, fecha date, cliente integer, "
                     "vendedor char(5), iva numeric, nivel text, moneda char(5), tc numeric, tmb numeric, td numeric, sec integer, cli integer) "
                     "ON COMMIT DELETE ROWS;"
                     "CREATE TEMP TABLE r_dm (ord bigint, emp char(5), bod text, tipo char(5), mov numeric, corr bigint) ON COMMIT DELETE ROWS;");
}

// A store's batch as FA_Consolida_Lote leaves it, by plain set-based statements with the tables'
// triggers off (so no key, rule or protection check, no card-length check, no refusal of a batch
// that is not the machine's or of an invoice, closing or deposit already held with other
// content; the content is believed), in the procedure's order of locks: the batch's record (with
// the store of the machine's till), the clients (the client table locked), the ranges, the
// invoices with their lines (with cost when %5), subcodes, discounts, observations, other
// payments, cheques, cards (masked), headers (summed from their rows, posted when %5) and billing
// identities, the closings and deposits, and the batch's counts. Reservations are loaded and left, as the procedure leaves them; the
// returns follow (sql_devoluciones). %1 machine, %2 batch, %3 the login mode 4 runs as, %4 the branch's warehouse for invoicing.
const char* const sql_importa = R"SQL(
SET LOCAL session_replication_role = replica;
ANALYZE r_factura_enc, r_factura_det, r_cliente;
INSERT INTO FA_LOTE_CONSOLIDADO (NOMBRE_MAQUINA, ID_LOTE, USUARIO_CONSOLIDACION, CODIGO_EMPRESA, CODIGO_SUCURSAL)
SELECT '%1', '%2', '%3', min(CODIGO_EMPRESA), min(CODIGO_SUCURSAL) FROM GN_PUNTO_VENTA WHERE NOMBRE_PC = '%1';
LOCK TABLE GN_CLIENTE IN SHARE ROW EXCLUSIVE MODE;
UPDATE r_factura_enc SET CODIGO_CLIENTE = 0 WHERE CODIGO_CLIENTE IS NULL;
UPDATE r_cliente t SET CODIGO_CLIENTE = n.codigo
  FROM (SELECT n.CODIGO_EMPRESA, n.NIT_CLIENTE, min(n.CODIGO_CLIENTE) AS codigo FROM GN_CLIENTE_NIT n
         WHERE (n.CODIGO_EMPRESA, n.NIT_CLIENTE) IN (SELECT CODIGO_EMPRESA, NIT_CLIENTE FROM r_cliente WHERE CODIGO_CLIENTE = 0)
         GROUP BY 1, 2) n
 WHERE t.CODIGO_CLIENTE = 0 AND n.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND n.NIT_CLIENTE = t.NIT_CLIENTE;
UPDATE GN_CLIENTE c
   SET NOMBRE_CLIENTE = coalesce(nullif(btrim(t.NOMBRE_FACTURA), ''), c.NOMBRE_CLIENTE),
       NOMBRE_CORTO_CLIENTE = CASE WHEN nullif(btrim(t.NOMBRE_FACTURA), '') IS NULL THEN c.NOMBRE_CORTO_CLIENTE
                                   ELSE left(t.NOMBRE_FACTURA, 20) END,
       DIRECCION_CLIENTE = nullif(t.DIRECCION_FACTURA, ''),
       TELEFONO_CLIENTE = nullif(btrim(t.TELEFONO_CLIENTE), ''),
       ULTIMO_MANTENIMIENTO = LOCALTIMESTAMP
  FROM (SELECT DISTINCT ON (CODIGO_EMPRESA, CODIGO_CLIENTE) * FROM r_cliente WHERE CODIGO_CLIENTE <> 0
         ORDER BY CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE) t
 WHERE c.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND c.CODIGO_CLIENTE = t.CODIGO_CLIENTE;
UPDATE GN_CLIENTE_NIT n
   SET NOMBRE_FACTURA = nullif(t.NOMBRE_FACTURA, ''), DIRECCION_FACTURA = nullif(t.DIRECCION_FACTURA, '')
  FROM r_cliente t
 WHERE t.CODIGO_CLIENTE <> 0 AND n.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND n.CODIGO_CLIENTE = t.CODIGO_CLIENTE
   AND n.NIT_CLIENTE = t.NIT_CLIENTE;
DELETE FROM r_cliente WHERE CODIGO_CLIENTE <> 0;
WITH x AS MATERIALIZED (
    SELECT n.CODIGO_EMPRESA, n.NIT_CLIENTE,
           coalesce((SELECT max(c.CODIGO_CLIENTE) FROM GN_CLIENTE c WHERE c.CODIGO_EMPRESA = n.CODIGO_EMPRESA), 0)
           + row_number() OVER (PARTITION BY n.CODIGO_EMPRESA ORDER BY n.NIT_CLIENTE) AS CODIGO_CLIENTE
      FROM (SELECT DISTINCT CODIGO_EMPRESA, NIT_CLIENTE FROM r_cliente) n)
UPDATE r_cliente t
   SET CODIGO_CLIENTE = x.CODIGO_CLIENTE
  FROM x
 WHERE t.CODIGO_EMPRESA = x.CODIGO_EMPRESA AND t.NIT_CLIENTE = x.NIT_CLIENTE;
INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, NOMBRE_CORTO_CLIENTE, TELEFONO_CLIENTE,
                        DIRECCION_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE, SALDO_CLIENTE, EXENTO_IVA,
                        IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE,
                        CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, CODIGO_CONDICION, PAGA_EN_CHEQUES, ESTADO_CLIENTE,
                        ULTIMO_MANTENIMIENTO)
SELECT DISTINCT ON (t.CODIGO_EMPRESA, t.CODIGO_CLIENTE)
       t.CODIGO_EMPRESA, t.CODIGO_CLIENTE,
       coalesce(nullif(btrim(t.NOMBRE_FACTURA), ''), btrim(t.NIT_CLIENTE)),
       left(coalesce(nullif(btrim(t.NOMBRE_FACTURA), ''), btrim(t.NIT_CLIENTE)), 20),
       nullif(btrim(t.TELEFONO_CLIENTE), ''), nullif(t.DIRECCION_FACTURA, ''), LOCALTIMESTAMP::date,
       o.LIMITE_CREDITO_CLIENTE, 0, o.EXENTO_IVA, o.IVA_EN_PRECIO, o.UBICACION_CLIENTE, o.TIPO_CLIENTE,
       o.DESCUENTO_CLIENTE, o.CODIGO_CLASE, o.CODIGO_MONEDA, o.CODIGO_NIVEL_PRECIO, o.CODIGO_CONDICION,
       o.PAGA_EN_CHEQUES, 'A', LOCALTIMESTAMP
  FROM r_cliente t
  JOIN GN_CLIENTE_OMISION o ON o.CODIGO_EMPRESA = t.CODIGO_EMPRESA
 ORDER BY t.CODIGO_EMPRESA, t.CODIGO_CLIENTE, t.NOMBRE_FACTURA DESC;
INSERT INTO GN_CLIENTE_NIT (CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA)
SELECT DISTINCT ON (CODIGO_EMPRESA, CODIGO_CLIENTE)
       CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE, nullif(NOMBRE_FACTURA, ''), nullif(DIRECCION_FACTURA, '')
  FROM r_cliente
 ORDER BY CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_FACTURA DESC;
UPDATE r_factura_enc e SET CODIGO_CLIENTE = n.codigo
  FROM (SELECT n.CODIGO_EMPRESA, n.NIT_CLIENTE, min(n.CODIGO_CLIENTE) AS codigo FROM GN_CLIENTE_NIT n
         WHERE (n.CODIGO_EMPRESA, n.NIT_CLIENTE) IN (SELECT CODIGO_EMPRESA, NIT_CLIENTE FROM r_factura_enc WHERE CODIGO_CLIENTE = 0)
         GROUP BY 1, 2) n
 WHERE e.CODIGO_CLIENTE = 0 AND n.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND n.NIT_CLIENTE = e.NIT_CLIENTE;

UPDATE GN_SERIE_CORRELATIVO g
   SET NUMERO_INI = t.NUMERO_INI, NUMERO_ACT = greatest(g.NUMERO_ACT, t.NUMERO_ACT), NUMERO_FIN = t.NUMERO_FIN,
       AVISO_CANT_FALTA = t.AVISO_CANT_FALTA,
       NUMERO_AUTORIZACION = coalesce(nullif(btrim(t.NUMERO_AUTORIZACION), ''), g.NUMERO_AUTORIZACION),
       USUARIO_CREACION = t.USUARIO_CREACION, FECHA_CREACION = t.FECHA_CREACION, ESTADO_CORRELATIVO = t.ESTADO_CORRELATIVO
  FROM r_serie_correlativo t
 WHERE g.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND g.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
   AND g.CODIGO_SERIE = t.CODIGO_SERIE AND g.SECUENCIA = t.SECUENCIA;
INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_ACT, NUMERO_FIN,
                                  AVISO_CANT_FALTA, NUMERO_AUTORIZACION, USUARIO_CREACION, FECHA_CREACION, ESTADO_CORRELATIVO)
SELECT t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL, t.CODIGO_SERIE, t.SECUENCIA, t.NUMERO_INI, t.NUMERO_ACT, t.NUMERO_FIN,
       t.AVISO_CANT_FALTA, t.NUMERO_AUTORIZACION, t.USUARIO_CREACION, t.FECHA_CREACION, t.ESTADO_CORRELATIVO
  FROM r_serie_correlativo t
 WHERE NOT EXISTS (SELECT 1 FROM GN_SERIE_CORRELATIVO g
                    WHERE g.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND g.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
                      AND g.CODIGO_SERIE = t.CODIGO_SERIE AND g.SECUENCIA = t.SECUENCIA);

INSERT INTO FA_FACTURA_DET_SUBCODIGO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO,
                                      CODIGO_UM, SUBCODIGO_PRODUCTO, CANTIDAD_UM)
SELECT s.CODIGO_EMPRESA, s.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA, rtrim(s.CODIGO_PRODUCTO), s.CODIGO_UM,
       s.SUBCODIGO_PRODUCTO, s.CANTIDAD_UM
  FROM r_factura_det_subcodigo s
  JOIN r_factura_enc e
    ON e.CODIGO_EMPRESA = s.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = s.CODIGO_SUCURSAL AND e.SECUENCIA_INGRESO = s.SECUENCIA_INGRESO;
INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM,
                            CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, DEVUELTO_ST, COSTO_ST, PRECIO_UM, DESCUENTO_PRODUCTO,
                            PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO,
                            VALOR_IVA, VALOR_TOTAL)
SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA, rtrim(d.CODIGO_PRODUCTO), d.CODIGO_UM,
       d.CORR_INGRESO, d.CANTIDAD_UM, d.CANTIDAD_ST, 0,
       CASE WHEN %5 AND e.ESTADO_FACTURA = 'F' AND g.sale
            THEN coalesce(CASE p.TIPO_COSTO WHEN 'B' THEN coalesce(b.COSTO_BP, 0) WHEN 'S' THEN p.COSTO_ACTIVO ELSE p.COSTO_PROMEDIO END, 0)
            ELSE 0 END,
       d.PRECIO_UM, d.DESCUENTO_PRODUCTO, d.PRECIO_UM_NETO, d.PRECIO_UM_IVA, d.VALOR_BRUTO, d.VALOR_DESCUENTO_P,
       d.VALOR_DESCUENTO_C, d.VALOR_NETO, d.VALOR_IVA, d.VALOR_TOTAL
  FROM r_factura_det d
  JOIN r_factura_enc e
    ON e.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = d.CODIGO_SUCURSAL AND e.SECUENCIA_INGRESO = d.SECUENCIA_INGRESO
  JOIN (SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, bool_or(CANTIDAD_ST > 0) AS sale FROM r_factura_det GROUP BY 1, 2, 3) g
    ON g.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND g.CODIGO_SUCURSAL = d.CODIGO_SUCURSAL AND g.SECUENCIA_INGRESO = d.SECUENCIA_INGRESO
  LEFT JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = rtrim(d.CODIGO_PRODUCTO)
  LEFT JOIN IN_BODEGA_PRODUCTO b
    ON b.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND b.CODIGO_BODEGA = '%4' AND b.CODIGO_PRODUCTO = rtrim(d.CODIGO_PRODUCTO)
 ORDER BY 1, 2, 3, 4, 5, 6;
INSERT INTO FA_FACTURA_DESCUENTO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_DESCUENTO)
SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA, d.CODIGO_DESCUENTO
  FROM r_factura_descuento d
  JOIN r_factura_enc e
    ON e.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = d.CODIGO_SUCURSAL AND e.SECUENCIA_INGRESO = d.SECUENCIA_INGRESO
 WHERE btrim(d.CODIGO_DESCUENTO) <> '';
INSERT INTO FA_FACTURA_OBS (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, OBSERVACION_FACTURA)
SELECT o.CODIGO_EMPRESA, o.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA, o.OBSERVACION_FACTURA
  FROM r_factura_obs o
  JOIN r_factura_enc e
    ON e.CODIGO_EMPRESA = o.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = o.CODIGO_SUCURSAL AND e.SECUENCIA_INGRESO = o.SECUENCIA_INGRESO;
INSERT INTO FA_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_TIPO_PAGO,
                              SECUENCIA_OTRO, LLAVE1, LLAVE2, LLAVE3, LLAVE4, MONTO_OTRO)
SELECT o.CODIGO_EMPRESA, o.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA, o.CODIGO_TIPO_PAGO, o.SECUENCIA_OTRO,
       nullif(o.LLAVE1, ''), nullif(o.LLAVE2, ''), nullif(o.LLAVE3, ''), nullif(o.LLAVE4, ''), o.MONTO_OTRO
  FROM r_factura_otros o
  JOIN r_factura_enc e
    ON e.CODIGO_EMPRESA = o.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = o.CODIGO_SUCURSAL AND e.SECUENCIA_INGRESO = o.SECUENCIA_INGRESO;
INSERT INTO FA_FACTURA_CHEQUE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_BANCO, SERIE_CHEQUE,
                               NUMERO_CHEQUE, FECHA_CHEQUE, MONTO_CHEQUE)
SELECT c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA, c.CODIGO_BANCO, rtrim(c.SERIE_CHEQUE),
       c.NUMERO_CHEQUE, c.FECHA_CHEQUE::date, c.MONTO_CHEQUE
  FROM r_factura_cheque c
  JOIN r_factura_enc e
    ON e.CODIGO_EMPRESA = c.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = c.CODIGO_SUCURSAL AND e.SECUENCIA_INGRESO = c.SECUENCIA_INGRESO;
INSERT INTO FA_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NUMERO_TC, VENCIMIENTO_TC,
                           CODIGO_EMISOR, NUMERO_AUTORIZACION, MONTO_TC)
SELECT t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA, kvl_enmascara_tarjeta(rtrim(t.NUMERO_TC)),
       rtrim(nullif(btrim(t.VENCIMIENTO_TC), '')), nullif(btrim(t.CODIGO_EMISOR), ''), t.NUMERO_AUTORIZACION, t.MONTO_TC
  FROM r_factura_tc t
  JOIN r_factura_enc e
    ON e.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL AND e.SECUENCIA_INGRESO = t.SECUENCIA_INGRESO;
INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CORR_RESERVA, FECHA_FACTURA,
                            FECHA_CONTABILIDAD, ESTADO_FACTURA, USUARIO_CREACION, FECHA_CREACION, USUARIO_AUTORIZACION,
                            FECHA_AUTORIZACION, ORIGEN_FACTURA, EXPORTACION, PORCENTAJE_IVA, DESCUENTO_CLIENTE,
                            DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION, CODIGO_CLIENTE, CODIGO_CONDICION,
                            CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA, TASA_CLIENTE, TASA_MONEDA_BASE, TASA_DOLAR,
                            MONTO_BRUTO, MONTO_DESCUENTO_P, MONTO_DESCUENTO_C, MONTO_NETO, MONTO_IVA, MONTO_TOTAL,
                            VALOR_MOTIVO, OBS_CANCELACION, USUARIO_CANCELO, FECHA_CANCELO, MONTO_EFECTIVO, MONTO_CHEQUE,
                            MONTO_TC, MONTO_OTROS, MONTO_DEVOLUCION, CORR_IMPRESION, PV_CODIGO_PUNTO_VENTA,
                            PV_CORRELATIVO_CUADRE, EXISTENCIA_AFECTADA)
SELECT e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA, 1, e.FECHA_FACTURA::date,
       e.FECHA_FACTURA::date, e.ESTADO_FACTURA, e.USUARIO_CREACION, e.FECHA_CREACION, nullif(e.USUARIO_AUTORIZACION, ''),
       e.FECHA_AUTORIZACION, 'V', 'N', e.PORCENTAJE_IVA, e.DESCUENTO_CLIENTE, e.DESCUENTO_DISPOSITIVO,
       e.DESCUENTO_TRANSACCION, coalesce(e.CODIGO_CLIENTE, 0), o.CODIGO_CONDICION, nullif(btrim(e.CODIGO_NIVEL_PRECIO), ''),
       e.CODIGO_VENDEDOR, e.CODIGO_MONEDA, e.TASA_CLIENTE, e.TASA_MONEDA_BASE, e.TASA_DOLAR, coalesce(s.vb, 0), coalesce(s.vdp, 0),
       coalesce(s.vdc, 0), coalesce(s.vn, 0), coalesce(s.vi, 0), coalesce(s.vt, 0),
       nullif(btrim(e.VALOR_MOTIVO), ''), nullif(e.OBS_CANCELACION, ''), nullif(e.USUARIO_CANCELO, ''), e.FECHA_CANCELO,
       e.MONTO_EFECTIVO, coalesce(s.ch, 0), coalesce(s.tc, 0), coalesce(s.ot, 0), e.MONTO_DEVOLUCION,
       e.CORR_IMPRESION, e.CODIGO_PUNTO_VENTA, e.CORRELATIVO_CUADRE, CASE WHEN %5 AND e.ESTADO_FACTURA = 'F' THEN 'S' ELSE 'N' END
  FROM r_factura_enc e
  LEFT JOIN GN_CLIENTE_OMISION o ON o.CODIGO_EMPRESA = e.CODIGO_EMPRESA
  LEFT JOIN (SELECT f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.SECUENCIA_INGRESO, sum(f.vb) AS vb, sum(f.vdp) AS vdp, sum(f.vdc) AS vdc,
                    sum(f.vn) AS vn, sum(f.vi) AS vi, sum(f.vt) AS vt, sum(f.ch) AS ch, sum(f.tc) AS tc, sum(f.ot) AS ot
               FROM (SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, VALOR_BRUTO AS vb, VALOR_DESCUENTO_P AS vdp,
                            VALOR_DESCUENTO_C AS vdc, VALOR_NETO AS vn, VALOR_IVA AS vi, VALOR_TOTAL AS vt, NULL::numeric AS ch,
                            NULL::numeric AS tc, NULL::numeric AS ot
                       FROM r_factura_det
                     UNION ALL
                     SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, NULL, NULL, NULL, NULL, NULL, NULL, MONTO_CHEQUE, NULL, NULL
                       FROM r_factura_cheque
                     UNION ALL
                     SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, NULL, NULL, NULL, NULL, NULL, NULL, NULL, MONTO_TC, NULL
                       FROM r_factura_tc
                     UNION ALL
                     SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, MONTO_OTRO
                       FROM r_factura_otros) f
              GROUP BY 1, 2, 3) s
    ON s.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND s.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND s.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO
 ORDER BY 1, 2, 3, 4;
INSERT INTO FA_FACTURA_NIT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NIT_CLIENTE, NOMBRE_FACTURA,
                            DIRECCION_FACTURA)
SELECT e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA, rtrim(e.NIT_CLIENTE),
       nullif(e.NOMBRE_FACTURA, ''), nullif(e.DIRECCION_FACTURA, '')
  FROM r_factura_enc e
 WHERE btrim(e.NIT_CLIENTE) <> '';

INSERT INTO GN_PUNTO_VENTA_CUADRE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, FECHA_LIQUIDACION,
                                   CORRELATIVO_CUADRE, EFECTIVO_REPORTADO, CHEQUE_REPORTADO, TC_REPORTADO,
                                   OTROS_REPORTADO, EFECTIVO_FISICO, CHEQUE_FISICO, TC_FISICO, OTROS_FISICO,
                                   GASTOS_ESPECIALES_FISICO, OBSERVACION, DESCUADRE, USUARIO_LIQUIDACION, MONTO_RECIBO_DIA)
SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, FECHA_LIQUIDACION, CORRELATIVO_CUADRE,
       EFECTIVO_REPORTADO, CHEQUE_REPORTADO, TC_REPORTADO, OTROS_REPORTADO, EFECTIVO_FISICO, CHEQUE_FISICO, TC_FISICO,
       OTROS_FISICO, GASTOS_ESPECIALES_FISICO, nullif(OBSERVACION, ''), DESCUADRE, USUARIO_LIQUIDACION, MONTO_RECIBO_DIA
  FROM r_punto_venta_cuadre
    ON CONFLICT DO NOTHING;
INSERT INTO GN_PUNTO_VENTA_DEPOSITO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, FECHA_LIQUIDACION,
                                     CORRELATIVO_CUADRE, CODIGO_BANCO, CODIGO_CUENTA, NUMERO_BOLETA, MONTO_EFECTIVO,
                                     MONTO_CHEQUES_PROPIOS, MONTO_CHEQUES_OTROS, TOTAL_DEPOSITO)
SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, FECHA_LIQUIDACION, CORRELATIVO_CUADRE,
       CODIGO_BANCO, CODIGO_CUENTA, rtrim(NUMERO_BOLETA), MONTO_EFECTIVO, MONTO_CHEQUES_PROPIOS, MONTO_CHEQUES_OTROS,
       TOTAL_DEPOSITO
  FROM r_punto_venta_deposito
    ON CONFLICT DO NOTHING;
UPDATE FA_LOTE_CONSOLIDADO
   SET FACTURAS = (SELECT count(*) FROM r_factura_enc), CLIENTES_NUEVOS = (SELECT count(DISTINCT CODIGO_CLIENTE) FROM r_cliente),
       CUADRES = (SELECT count(*) FROM r_punto_venta_cuadre), DEPOSITOS = (SELECT count(*) FROM r_punto_venta_deposito)
 WHERE NOMBRE_MAQUINA = '%1' AND ID_LOTE = '%2';
)SQL";

// The posting, as the procedure's walk leaves it, in its lock order: each posted invoice with goods
// in key order gets its authorised exit movement with one line per invoice line with goods (each
// product from the location holding most of it as the batch starts, ties to the lowest code: the
// location the walk picks while no sale of the batch changes which holds most, as in the
// benchmark's stock), at the line's cost; one grouped upsert per stock table in key order; then
// the counter of movement type %2 in warehouse %1 moved once by an upsert, the movements numbered
// from it in the invoices' order, with their lines and references. %3 is the login mode 4 runs as.
const char* const sql_postea = R"SQL(
WITH s AS (
    SELECT e.CODIGO_EMPRESA AS emp, e.CODIGO_SUCURSAL AS suc, e.CODIGO_SERIE AS serie, e.NUMERO_FACTURA AS num,
           e.FECHA_FACTURA::date AS fecha
      FROM r_factura_enc e
     WHERE e.ESTADO_FACTURA = 'F'
       AND EXISTS (SELECT 1 FROM r_factura_det d WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                      AND d.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO AND d.CANTIDAD_ST > 0))
INSERT INTO r_mov
SELECT s.emp, s.suc, s.serie, s.num, s.fecha, row_number() OVER (PARTITION BY s.emp ORDER BY s.suc, s.serie, s.num)
  FROM s;
ANALYZE r_mov;
WITH u AS (
    SELECT DISTINCT ON (x.emp, x.prod) x.emp, x.prod, l.CODIGO_UBICA AS ubica
      FROM (SELECT DISTINCT CODIGO_EMPRESA AS emp, rtrim(CODIGO_PRODUCTO) AS prod FROM r_factura_det WHERE CANTIDAD_ST > 0) x
      JOIN IN_UBICACION l ON l.CODIGO_EMPRESA = x.emp AND l.CODIGO_BODEGA = '%1'
      LEFT JOIN IN_UBICACION_PRODUCTO p
        ON p.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND p.CODIGO_BODEGA = l.CODIGO_BODEGA AND p.CODIGO_UBICA = l.CODIGO_UBICA
       AND p.CODIGO_PRODUCTO = x.prod
     WHERE l.ESTADO_UBICA = 'A' OR p.DISPONIBLE_UP > 0
     ORDER BY x.emp, x.prod, coalesce(p.DISPONIBLE_UP, 0) DESC, l.CODIGO_UBICA)
INSERT INTO r_lin
SELECT m.emp, m.mov, u.ubica, u.prod, d.CODIGO_UM, d.CANTIDAD_UM, d.CANTIDAD_ST,
       coalesce(CASE p.TIPO_COSTO WHEN 'B' THEN coalesce(b.COSTO_BP, 0) WHEN 'S' THEN p.COSTO_ACTIVO ELSE p.COSTO_PROMEDIO END, 0)
  FROM r_factura_det d
  JOIN r_factura_enc e
    ON e.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = d.CODIGO_SUCURSAL AND e.SECUENCIA_INGRESO = d.SECUENCIA_INGRESO
  JOIN r_mov m ON m.emp = e.CODIGO_EMPRESA AND m.suc = e.CODIGO_SUCURSAL AND m.serie = e.CODIGO_SERIE AND m.num = e.NUMERO_FACTURA
  JOIN u ON u.emp = d.CODIGO_EMPRESA AND u.prod = rtrim(d.CODIGO_PRODUCTO)
  LEFT JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = u.prod
  LEFT JOIN IN_BODEGA_PRODUCTO b ON b.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND b.CODIGO_BODEGA = '%1' AND b.CODIGO_PRODUCTO = u.prod
 WHERE d.CANTIDAD_ST > 0;
INSERT INTO IN_UBICACION_PRODUCTO AS x (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP)
SELECT emp, '%1', rtrim(ubica), prod, -sum(cant_st) FROM r_lin GROUP BY emp, rtrim(ubica), prod ORDER BY 1, 2, 3, 4
ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO)
DO UPDATE SET DISPONIBLE_UP = x.DISPONIBLE_UP + EXCLUDED.DISPONIBLE_UP;
INSERT INTO IN_BODEGA_PRODUCTO AS x (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP)
SELECT emp, '%1', prod, -sum(cant_st) FROM r_lin GROUP BY emp, prod ORDER BY 1, 2, 3
ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO) DO UPDATE SET DISPONIBLE_BP = x.DISPONIBLE_BP + EXCLUDED.DISPONIBLE_BP;
INSERT INTO IN_PRODUCTO_EXISTENCIA AS x (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO)
SELECT emp, prod, -sum(cant_st) FROM r_lin GROUP BY emp, prod ORDER BY 1, 2
ON CONFLICT (CODIGO_EMPRESA, CODIGO_PRODUCTO) DO UPDATE SET DISPONIBLE_PRODUCTO = x.DISPONIBLE_PRODUCTO + EXCLUDED.DISPONIBLE_PRODUCTO;
WITH n AS (SELECT emp, count(*) AS cuenta FROM r_mov GROUP BY emp),
c AS (
    INSERT INTO IN_CORRELATIVO_MOVIMIENTO AS c (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, ULTIMO_NUM_MOVIMIENTO)
    SELECT emp, '%1', '%2', cuenta FROM n ORDER BY emp
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO)
    DO UPDATE SET ULTIMO_NUM_MOVIMIENTO = c.ULTIMO_NUM_MOVIMIENTO + EXCLUDED.ULTIMO_NUM_MOVIMIENTO
    RETURNING c.CODIGO_EMPRESA, c.ULTIMO_NUM_MOVIMIENTO)
INSERT INTO r_base SELECT c.CODIGO_EMPRESA, c.ULTIMO_NUM_MOVIMIENTO - n.cuenta FROM c JOIN n ON n.emp = c.CODIGO_EMPRESA;
INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, FECHA_MOVIMIENTO,
                               FECHA_CONTABILIDAD, OBSERVACION, ESTADO_MOVIMIENTO, FECHA_CREACION, USUARIO_CREACION,
                               FECHA_AUTORIZO, USUARIO_AUTORIZO)
SELECT m.emp, '%1', '%2', b.base + m.mov, m.fecha, m.fecha, left('Factura ' || rtrim(m.suc) || '-' || rtrim(m.serie) || '-' || m.num, 80),
       'A', LOCALTIMESTAMP, '%3', LOCALTIMESTAMP, '%3'
  FROM r_mov m JOIN r_base b ON b.emp = m.emp ORDER BY 1, 4;
INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA,
                               CODIGO_PRODUCTO, CODIGO_UM, SALIDA_UM, SALIDA_ST, COSTO_TOTAL_MOV)
SELECT l.emp, '%1', '%2', b.base + l.mov, l.ubica, l.prod, l.um, l.cant_um, l.cant_st, round(l.cant_st * l.costo, 4)
  FROM r_lin l JOIN r_base b ON b.emp = l.emp ORDER BY 1, 4, 5, 6, 7;
INSERT INTO IN_MOVIMIENTO_REFERENCIA (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,
                                      TIPO_REFERENCIA, REFERENCIA1, REFERENCIA2, REFERENCIA3)
SELECT m.emp, '%1', '%2', b.base + m.mov, 'FA', rtrim(m.suc), rtrim(m.serie), m.num::text
  FROM r_mov m JOIN r_base b ON b.emp = m.emp ORDER BY 1, 4;
)SQL";

// The returns as the centre's step leaves them, by plain set-based statements with the triggers
// off (so no check of a product, unit, warehouse, location, client, seller, date, level, currency,
// rate or percentage: the store's returns are believed), in the step's order: the staged rows
// take their invoice's client and group into returns (one per sale, or per client and date of the
// vouchers; a product and unit once per return), numbered in that order from the branch's counter
// moved once; the lines priced by the database's own pricing of a branch's list (fa_precios, one
// call per set of returns alike), the headers authorised with their lines' sums; one grouped
// upsert per stock table; then per return and warehouse an authorised entry movement of the
// company's type for returns, numbered from its counter moved once, at each product's cost, with
// its reference and the return's record of it; the returns' records and subcodes, and the batch's
// note. %1
// machine, %2 batch, %3 the login mode 4 runs as.
const char* const sql_devoluciones = R"SQL(
UPDATE r_factura_devolucion d SET CODIGO_CLIENTE = e.CODIGO_CLIENTE FROM r_factura_enc e
 WHERE e.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = d.CODIGO_SUCURSAL AND e.SECUENCIA_INGRESO = d.SECUENCIA_INGRESO;
UPDATE r_factura_devolucion_subcodigo d SET CODIGO_CLIENTE = e.CODIGO_CLIENTE FROM r_factura_enc e
 WHERE e.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = d.CODIGO_SUCURSAL AND e.SECUENCIA_INGRESO = d.SECUENCIA_INGRESO;
WITH s AS (
    SELECT t.CODIGO_EMPRESA AS emp, t.CODIGO_SUCURSAL AS suc, t.SECUENCIA_INGRESO AS sec, t.FECHA_DEVOLUCION AS fecha,
           t.CODIGO_CLIENTE AS cli, nullif(rtrim(t.CODIGO_NIVEL_PRECIO), '') AS nivel, t.CODIGO_MONEDA AS moneda,
           t.TASA_CLIENTE AS tc, t.TASA_MONEDA_BASE AS tmb, t.TASA_DOLAR AS td, rtrim(t.CODIGO_PRODUCTO) AS prod,
           rtrim(t.CODIGO_UM) AS um, rtrim(t.CODIGO_BODEGA) AS bod, rtrim(t.CODIGO_UBICA) AS ubica,
           nullif(rtrim(t.VALOR_MOTIVO), '') AS motivo, t.PORCENTAJE_APLICADO AS pct, t.CANTIDAD_UM AS cant,
           EXISTS (SELECT 1 FROM r_factura_enc x WHERE x.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND x.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
                      AND x.SECUENCIA_INGRESO = t.SECUENCIA_INGRESO) AS de_venta
      FROM r_factura_devolucion t),
g AS (
    SELECT emp, suc, sec, fecha, cli, nivel, moneda, tc, tmb, td, de_venta, prod, um, bod, ubica, motivo, pct, sum(cant) AS cant,
           dense_rank() OVER (PARTITION BY emp, suc, sec, fecha, cli, nivel, moneda, tc, tmb, td, prod, um
                              ORDER BY bod, ubica, motivo NULLS FIRST, pct) AS dev
      FROM s GROUP BY emp, suc, sec, fecha, cli, nivel, moneda, tc, tmb, td, de_venta, prod, um, bod, ubica, motivo, pct)
INSERT INTO r_dl (ord, emp, suc, sec, fecha, cli, nivel, moneda, tc, tmb, td, prod, um, bod, ubica, motivo, pct, cant)
SELECT dense_rank() OVER (ORDER BY emp, suc, de_venta DESC, sec, fecha, cli, dev, nivel, moneda, tc, tmb, td),
       emp, suc, sec, fecha, cli, nivel, moneda, tc, tmb, td, prod, um, bod, ubica, motivo, pct, cant
  FROM g;
INSERT INTO FA_CORRELATIVO_DOCUMENTO (CODIGO_EMPRESA, CODIGO_SUCURSAL, TIPO_CORR)
SELECT DISTINCT emp, suc, 'D' FROM r_dl ORDER BY 1, 2 ON CONFLICT DO NOTHING;
WITH c AS (
    UPDATE FA_CORRELATIVO_DOCUMENTO c
       SET ULTIMO_NUMERO = greatest(c.ULTIMO_NUMERO, coalesce((SELECT max(x.NUMERO_DEVOLUCION) FROM FA_DEVOLUCION_ENC x
                                                                WHERE x.CODIGO_EMPRESA = c.CODIGO_EMPRESA
                                                                  AND x.CODIGO_SUCURSAL = c.CODIGO_SUCURSAL), 0)) + n.cuenta
      FROM (SELECT emp, suc, count(DISTINCT ord) AS cuenta FROM r_dl GROUP BY 1, 2) n
     WHERE c.CODIGO_EMPRESA = n.emp AND c.CODIGO_SUCURSAL = n.suc AND c.TIPO_CORR = 'D'
    RETURNING c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL, c.ULTIMO_NUMERO, n.cuenta)
INSERT INTO r_dv (ord, emp, suc, numero, fecha, cliente, vendedor, iva, nivel, moneda, tc, tmb, td, sec, cli)
SELECT d.ord, d.emp, d.suc, c.ULTIMO_NUMERO - c.cuenta + dense_rank() OVER (PARTITION BY d.emp, d.suc ORDER BY d.ord),
       d.fecha::date, d.cliente,
       coalesce((SELECT min(v.CODIGO_VENDEDOR) FROM GN_CLIENTE_VENDEDOR v WHERE v.CODIGO_EMPRESA = d.emp AND v.CODIGO_CLIENTE = d.cliente),
                (SELECT VENDEDOR_REGISTRO FROM TMP_PARAMETRO WHERE CODIGO_EMPRESA = d.emp)),
       coalesce((SELECT i.PORCENTAJE_IMPUESTO FROM FA_PARAMETRO p JOIN GN_IMPUESTO i ON i.CODIGO_EMPRESA = p.CODIGO_EMPRESA
                                                                               AND i.CODIGO_IMPUESTO = p.IMPUESTO_IVA
                  WHERE p.CODIGO_EMPRESA = d.emp), 0),
       d.nivel, d.moneda, d.tc, d.tmb, d.td, d.sec, d.cli
  FROM (SELECT DISTINCT ON (ord) ord, emp, suc, fecha, nivel, moneda, tc, tmb, td, sec, cli,
               CASE WHEN coalesce(cli, 0) = 0 THEN (SELECT CLIENTE_REGISTRO FROM TMP_PARAMETRO WHERE CODIGO_EMPRESA = emp) ELSE cli END
               AS cliente
          FROM r_dl ORDER BY ord) d
  JOIN c ON c.CODIGO_EMPRESA = d.emp AND c.CODIGO_SUCURSAL = d.suc;
ANALYZE r_dl, r_dv;
WITH l AS (
    SELECT l.ord, l.prod, l.um, dense_rank() OVER (ORDER BY v.emp, v.suc, v.fecha, v.moneda, v.nivel, v.iva, v.tmb) AS grupo,
           row_number() OVER (PARTITION BY v.emp, v.suc, v.fecha, v.moneda, v.nivel, v.iva, v.tmb, l.prod, l.um ORDER BY l.ord) AS capa,
           l.cant
      FROM r_dl l JOIN r_dv v ON v.ord = l.ord),
g AS (
    SELECT grupo, capa, min(ord) AS ord,
           jsonb_agg(jsonb_build_object('producto', prod, 'um', um, 'cantidad', cant, 'orden', ord)) AS lineas
      FROM l GROUP BY 1, 2),
p AS MATERIALIZED (
    SELECT g.grupo, g.capa, x.*
      FROM g JOIN r_dv v ON v.ord = g.ord
     CROSS JOIN LATERAL fa_precios(v.emp, v.suc, v.fecha, v.moneda, v.nivel, v.iva, 'N', 0, v.tmb, g.lineas) x)
UPDATE r_dl d
   SET pu = p.pu, dp = p.dp, pu_neto = p.pu_neto, pu_iva = p.pu_iva, vb = p.vb, vdp = p.vdp, vdc = p.vdc, vn = p.vn, vi = p.vi,
       vt = p.vt,
       st = round(d.cant * coalesce((SELECT FACTOR_CONVERSION FROM IN_PRODUCTO_UM u
                                       WHERE u.CODIGO_EMPRESA = d.emp AND u.CODIGO_PRODUCTO = d.prod AND u.CODIGO_UM = d.um::bpchar), 0), 5),
       aplicado = round(p.vn * d.pct / 100, 2) + round(p.vi * d.pct / 100, 2)
  FROM l JOIN p ON p.grupo = l.grupo AND p.capa = l.capa AND p.producto = l.prod AND p.um = l.um
 WHERE l.ord = d.ord AND l.prod = d.prod AND l.um = d.um;
INSERT INTO FA_DEVOLUCION_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, FECHA_DEVOLUCION, FECHA_CONTABILIDAD, ESTADO_DEVOLUCION,
                               USUARIO_CREACION, FECHA_CREACION, USUARIO_AUTORIZACION, FECHA_AUTORIZACION, COSTO_A_DEVOLVER,
                               EXPORTACION, PORCENTAJE_IVA, DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION,
                               CODIGO_CLIENTE, CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA, TASA_CLIENTE, TASA_MONEDA_BASE,
                               TASA_DOLAR, MONTO_BRUTO, MONTO_DESCUENTO_P, MONTO_DESCUENTO_C, MONTO_NETO, MONTO_IVA, MONTO_TOTAL,
                               BRUTO_APLICADO, DP_APLICADO, DC_APLICADO, NETO_APLICADO, IVA_APLICADO, TOTAL_APLICADO)
SELECT v.emp, v.suc, v.numero, v.fecha, v.fecha, 'A', '%3', LOCALTIMESTAMP, '%3', LOCALTIMESTAMP, 'A', 'N', v.iva, 0, 0, 0, v.cliente,
       v.nivel, v.vendedor, v.moneda, v.tc, v.tmb, v.td, s.vb, s.vdp, s.vdc, s.vn, s.vi, s.vt, s.ab, s.adp, s.adc, s.an, s.ai, s.at
  FROM r_dv v
  JOIN (SELECT ord, sum(vb) AS vb, sum(vdp) AS vdp, sum(vdc) AS vdc, sum(vn) AS vn, sum(vi) AS vi, sum(vt) AS vt,
               sum(round(vb * pct / 100, 2)) AS ab, sum(round(vdp * pct / 100, 2)) AS adp, sum(round(vdc * pct / 100, 2)) AS adc,
               sum(round(vn * pct / 100, 2)) AS an, sum(round(vi * pct / 100, 2)) AS ai, sum(aplicado) AS at
          FROM r_dl GROUP BY ord) s ON s.ord = v.ord
 ORDER BY 1, 2, 3;
INSERT INTO FA_DEVOLUCION_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, CODIGO_PRODUCTO, CODIGO_UM, CANTIDAD_UM, CANTIDAD_ST,
                               PRECIO_UM, DESCUENTO_PRODUCTO, PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO, VALOR_DESCUENTO_P,
                               VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA, VALOR_TOTAL, PORCENTAJE_APLICADO, TOTAL_APLICADO, VALOR_MOTIVO,
                               CODIGO_BODEGA, CODIGO_UBICA)
SELECT v.emp, v.suc, v.numero, l.prod, l.um, l.cant, l.st, l.pu, l.dp, l.pu_neto, l.pu_iva, l.vb, l.vdp, l.vdc, l.vn, l.vi, l.vt, l.pct,
       l.aplicado, l.motivo, l.bod, l.ubica
  FROM r_dl l JOIN r_dv v ON v.ord = l.ord
 ORDER BY 1, 2, 3, 4, 5;
INSERT INTO IN_UBICACION_PRODUCTO AS x (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP)
SELECT emp, bod, ubica, prod, sum(st) FROM r_dl GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4
ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO) DO UPDATE SET DISPONIBLE_UP = x.DISPONIBLE_UP + EXCLUDED.DISPONIBLE_UP;
INSERT INTO IN_BODEGA_PRODUCTO AS x (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP)
SELECT emp, bod, prod, sum(st) FROM r_dl GROUP BY 1, 2, 3 ORDER BY 1, 2, 3
ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO) DO UPDATE SET DISPONIBLE_BP = x.DISPONIBLE_BP + EXCLUDED.DISPONIBLE_BP;
INSERT INTO IN_PRODUCTO_EXISTENCIA AS x (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO)
SELECT emp, prod, sum(st) FROM r_dl GROUP BY 1, 2 ORDER BY 1, 2
ON CONFLICT (CODIGO_EMPRESA, CODIGO_PRODUCTO) DO UPDATE SET DISPONIBLE_PRODUCTO = x.DISPONIBLE_PRODUCTO + EXCLUDED.DISPONIBLE_PRODUCTO;
WITH m AS (
    SELECT DISTINCT l.ord, l.emp, l.bod, p.TMOV_ENT_DEVOL AS tipo
      FROM r_dl l JOIN FA_PARAMETRO p ON p.CODIGO_EMPRESA = l.emp),
c AS (
    INSERT INTO IN_CORRELATIVO_MOVIMIENTO AS c (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, ULTIMO_NUM_MOVIMIENTO)
    SELECT emp, bod, tipo, count(*) FROM m GROUP BY 1, 2, 3 ORDER BY 1, 2, 3
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO)
    DO UPDATE SET ULTIMO_NUM_MOVIMIENTO = c.ULTIMO_NUM_MOVIMIENTO + EXCLUDED.ULTIMO_NUM_MOVIMIENTO
    RETURNING c.CODIGO_EMPRESA, c.CODIGO_BODEGA, c.CODIGO_TIPO_MOVIMIENTO, c.ULTIMO_NUM_MOVIMIENTO)
INSERT INTO r_dm (ord, emp, bod, tipo, mov, corr)
SELECT m.ord, m.emp, m.bod, m.tipo, c.ULTIMO_NUM_MOVIMIENTO - count(*) OVER w + row_number() OVER (w ORDER BY m.ord),
       row_number() OVER (PARTITION BY m.ord ORDER BY m.bod)
  FROM m JOIN c ON c.CODIGO_EMPRESA = m.emp AND c.CODIGO_BODEGA = m.bod::bpchar AND c.CODIGO_TIPO_MOVIMIENTO = m.tipo
WINDOW w AS (PARTITION BY m.emp, m.bod, m.tipo);
INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, FECHA_MOVIMIENTO,
                               FECHA_CONTABILIDAD, OBSERVACION, ESTADO_MOVIMIENTO, FECHA_CREACION, USUARIO_CREACION,
                               FECHA_AUTORIZO, USUARIO_AUTORIZO)
SELECT m.emp, m.bod, m.tipo, m.mov, v.fecha, v.fecha, left('Devolución ' || rtrim(v.suc) || '-' || v.numero, 80), 'A', LOCALTIMESTAMP,
       '%3', LOCALTIMESTAMP, '%3'
  FROM r_dm m JOIN r_dv v ON v.ord = m.ord ORDER BY 1, 2, 3, 4;
INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA, CODIGO_PRODUCTO,
                               CODIGO_UM, ENTRADA_UM, ENTRADA_ST, COSTO_TOTAL_MOV)
SELECT m.emp, m.bod, m.tipo, m.mov, l.ubica, l.prod, l.um, l.cant, l.st,
       round(l.st * coalesce(CASE p.TIPO_COSTO WHEN 'B' THEN coalesce(b.COSTO_BP, 0) WHEN 'S' THEN p.COSTO_ACTIVO
                                               ELSE p.COSTO_PROMEDIO END, 0), 4)
  FROM r_dl l
  JOIN r_dm m ON m.ord = l.ord AND m.bod = l.bod
  LEFT JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = l.emp AND p.CODIGO_PRODUCTO = l.prod
  LEFT JOIN IN_BODEGA_PRODUCTO b ON b.CODIGO_EMPRESA = l.emp AND b.CODIGO_BODEGA = l.bod::bpchar AND b.CODIGO_PRODUCTO = l.prod
 ORDER BY 1, 2, 3, 4, 5, 6, 7;
INSERT INTO IN_MOVIMIENTO_REFERENCIA (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, TIPO_REFERENCIA,
                                      REFERENCIA1, REFERENCIA2, REFERENCIA3)
SELECT m.emp, m.bod, m.tipo, m.mov, 'DE', rtrim(v.suc), v.numero::text, NULL FROM r_dm m JOIN r_dv v ON v.ord = m.ord ORDER BY 1, 2, 3, 4;
INSERT INTO FA_DEVOLUCION_INV_REF (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, CORRELATIVO, MOVIMIENTO_BODEGA, MOVIMIENTO_TIPO,
                                   MOVIMIENTO_NUMERO)
SELECT v.emp, v.suc, v.numero, m.corr, m.bod, m.tipo, m.mov FROM r_dm m JOIN r_dv v ON v.ord = m.ord ORDER BY 1, 2, 3, 4;
INSERT INTO FA_DEVOLUCION_PV (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, MAQUINA, ID_LOTE, SECUENCIA_INGRESO)
SELECT emp, suc, numero, '%1', '%2', sec FROM r_dv ORDER BY 1, 2, 3;
INSERT INTO FA_DEVOLUCION_DET_SUBCODIGO (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, CODIGO_PRODUCTO, CODIGO_UM,
                                         SUBCODIGO_PRODUCTO, CANTIDAD_UM)
SELECT t.emp, t.suc, t.numero, t.prod, t.um, t.subcodigo, sum(t.cant)
  FROM (SELECT DISTINCT ON (sc.ctid) v.emp, v.suc, v.numero, l.prod, sc.CODIGO_UM AS um, sc.SUBCODIGO_PRODUCTO AS subcodigo,
               sc.CANTIDAD_UM AS cant
          FROM r_factura_devolucion_subcodigo sc
          JOIN r_dv v ON v.emp = sc.CODIGO_EMPRESA AND v.suc = sc.CODIGO_SUCURSAL AND v.sec = sc.SECUENCIA_INGRESO
                     AND v.cli IS NOT DISTINCT FROM sc.CODIGO_CLIENTE
          JOIN r_dl l ON l.ord = v.ord AND l.fecha = sc.FECHA_DEVOLUCION AND l.prod = rtrim(sc.CODIGO_PRODUCTO)
                     AND l.um = rtrim(sc.CODIGO_UM) AND l.bod = rtrim(sc.CODIGO_BODEGA) AND l.ubica = rtrim(sc.CODIGO_UBICA)
         WHERE sc.CANTIDAD_UM > 0 AND sc.SUBCODIGO_PRODUCTO <> ''
         ORDER BY sc.ctid, v.ord) t
 GROUP BY 1, 2, 3, 4, 5, 6
 ORDER BY 1, 2, 3, 4, 5, 6;
UPDATE FA_LOTE_CONSOLIDADO
   SET OBSERVACIONES = (SELECT 'Devoluciones de la tienda registradas en la central: ' || count(*) || '; filas rechazadas: 0' FROM r_dv
                         HAVING count(*) > 0)
 WHERE NOMBRE_MAQUINA = '%1' AND ID_LOTE = '%2';
)SQL";

// Mode 4 and the reference must use the same batch name, since it is part of rows that are
// compared. The closing counts find the batches by the prefix BENCH-.
QString Lote(int tienda) { return QStringLiteral("BENCH-%1").arg(tienda); }

// One store's batch written by plain statements in one transaction of the superuser's connection:
// its files loaded, then imported, and posted when `postea`.
bool Referencia_Tienda(EnlaceBD& s, const QString& carpeta, int tienda, const QString& bodega, const QString& tipo, const QString& usuario,
                       bool postea, double* devoluciones, QString* error)
{
    // Loads, import, posting and returns have to share this transaction. Its commit empties the
    // staging tables, and the setting that turns the triggers off, made with SET LOCAL at the
    // start of sql_importa, lasts until the transaction ends and so covers the two later texts
    // too.
    if (!s.Inicia(error)) return false;
    qint64 filas = 0;
    const QString base = carpeta + QLatin1Char('/') + Maquina(tienda);
    // Once a step fails, ok stays false and the steps after it are not run, so the first error
    // text is kept and there is a single place that rolls back.
    bool ok = true;
    for (const CargaReferencia& c : Cargas_Referencia()) {
        ok = ok && Copia_Archivo(s, base + QLatin1String(c.sufijo), QStringLiteral("r_") + c.tabla, QString::fromLatin1(c.columnas),
                                 Encabezado(c.sufijo), &filas, error);
    }
    // The five values go in with one call of arg, so a value is not searched for further marks;
    // the SQL itself must not hold a percent sign before a digit except as a mark. With the last
    // one true, valid invoices with goods get their cost and valid headers are marked S; with
    // false the cost is 0 and the mark N, which is how the run one at a time finds them.
    ok = ok && s.Ejecuta_Lote(QString::fromUtf8(sql_importa)
                                  .arg(Maquina(tienda), Lote(tienda), usuario, bodega, postea ? QStringLiteral("true") : QStringLiteral("false")),
                              error);
    // Comes after the import and before the returns, because it picks each product's location by
    // the stock held when the batch starts. The counter moves once: from 1000, with 49 invoices to
    // post, it goes to 1049, r_base keeps 1049 - 49 = 1000, and the movements become 1001 to 1049.
    ok = ok && (!postea || s.Ejecuta_Lote(QString::fromUtf8(sql_postea).arg(bodega, tipo, usuario), error));
    // Times the returns alone, from sending their SQL to its end, so that main can show the ratio
    // without them.
    QElapsedTimer reloj;
    reloj.start();
    // Needs the import before it: the returns take their client from r_factura_enc, where code 0
    // has by then been replaced by the client's real code. They are booked whether or not the
    // invoices are posted. Their numbers come from a counter moved once: from 10, three returns
    // move it to 13 and take 11, 12 and 13.
    ok = ok && s.Ejecuta_Lote(QString::fromUtf8(sql_devoluciones).arg(Maquina(tienda), Lote(tienda), usuario), error);
    *devoluciones += reloj.elapsed() / 1000.0;
    // Nothing of the store remains after the rollback, neither its stock nor the counters it
    // moved.
    if (!ok) {
        s.Deshace();
        return false;
    }
    return s.Confirma(error);
}

// A table the end of day writes, compared between two copies: its rows (but the columns each
// side fills with its own clock) as one digest, with the rows of the template's history left out
// where the key tells them apart.
struct Comparada {
    // The table's name in lower case; the query puts the schema public before it.
    const char* tabla;
    // Column names separated by commas, with no spaces and in lower case, because they must equal
    // the keys that to_jsonb makes from the columns. A name that matches no key would leave its
    // column in the comparison without a word.
    const char* excluidas;
    const char* filtro;   // %1: the history's last invoice number, %2: its last movement number, %3: its type
};
// The columns left out are moments taken from the server's clock, which differ between two runs.
// The invoices' creation time stays in, since it comes from the store's file. The movement tables
// leave out history of the invoices' type and compare other types, such as the returns' entries,
// in full; clients and stock are compared whole, history included.
const Comparada comparadas[] = {
    {"gn_cliente", "ultimo_mantenimiento,fecha_inicio_relacion", "true"},
    {"gn_cliente_nit", "", "true"},
    {"gn_serie_correlativo", "", "true"},
    {"gn_punto_venta_cuadre", "", "true"},
    {"gn_punto_venta_deposito", "", "true"},
    {"fa_lote_consolidado", "fecha_consolidacion", "true"},
    {"fa_factura_enc", "", "numero_factura > %1"},
    {"fa_factura_det", "", "numero_factura > %1"},
    {"fa_factura_nit", "", "numero_factura > %1"},
    {"fa_factura_obs", "", "numero_factura > %1"},
    {"fa_factura_descuento", "", "numero_factura > %1"},
    {"fa_factura_otros", "", "numero_factura > %1"},
    {"fa_factura_cheque", "", "numero_factura > %1"},
    {"fa_factura_tc", "", "numero_factura > %1"},
    {"fa_factura_det_subcodigo", "", "numero_factura > %1"},
    {"in_movimiento_enc", "fecha_creacion,fecha_autorizo", "codigo_tipo_movimiento <> '%3' OR numero_movimiento > %2"},
    {"in_movimiento_det", "", "codigo_tipo_movimiento <> '%3' OR numero_movimiento > %2"},
    {"in_movimiento_referencia", "", "codigo_tipo_movimiento <> '%3' OR numero_movimiento > %2"},
    {"in_correlativo_movimiento", "", "true"},
    {"fa_devolucion_enc", "fecha_creacion,fecha_autorizacion", "true"},
    {"fa_devolucion_det", "", "true"},
    {"fa_devolucion_det_subcodigo", "", "true"},
    {"fa_devolucion_pv", "fecha_registro", "true"},
    {"fa_devolucion_pv_error", "fecha_error", "true"},
    {"fa_correlativo_documento", "", "true"},
    {"in_ubicacion_producto", "", "true"},
    {"in_bodega_producto", "", "true"},
    {"in_producto_existencia", "", "true"},
};

// The rows compared, as jsonb without the excluded columns.
QString Filas_Comparadas(const Comparada& c, const Plantilla& p)
{
    // Turns "a,b" into 'a','b' for the array of keys to remove. An empty text gives no elements,
    // and the cast to text[] in the query is what makes ARRAY[] with nothing in it valid.
    QStringList excluidas;
    for (const QString& x : QString::fromLatin1(c.excluidas).split(QLatin1Char(','), Qt::SkipEmptyParts)) excluidas << QLatin1Char('\'') + x + QLatin1Char('\'');
    // The filter's own marks are filled with replace and not arg, because a filter uses just some
    // of them and arg would go by the lowest number it finds. With 1000 invoices of history, the
    // filter on fa_factura_det becomes numero_factura > 1000.
    return QStringLiteral("SELECT to_jsonb(t) - ARRAY[%2]::text[] AS j FROM public.%1 t WHERE %3")
        .arg(QLatin1String(c.tabla), excluidas.join(QLatin1Char(',')),
             QString::fromLatin1(c.filtro)
                 .replace(QLatin1String("%1"), QString::number(p.facturas_historia))
                 .replace(QLatin1String("%2"), QString::number(p.movimientos_historia))
                 .replace(QLatin1String("%3"), p.tipo));
}

QString Huella(const Comparada& c, const Plantilla& p)
{
    // The rows are sorted by their text before the digest, so the order in which each copy stored
    // them does not matter, while a repeated row does. With no rows string_agg gives null, which
    // would turn the whole text null; coalesce makes it "0 " instead, and two empty tables come
    // out equal.
    return QStringLiteral("SELECT count(*) || ' ' || coalesce(md5(string_agg(j::text, E'\\n' ORDER BY j::text)), '') FROM (%1) x")
        .arg(Filas_Comparadas(c, p));
}

// Each column's values, sorted, as one digest: the columns of a differing table whose values
// differ, so that a report names what to look at.
QStringList Columnas_Distintas(EnlaceBD& a, EnlaceBD& b, const Comparada& c, const Plantilla& p, QString* error)
{
    // Takes the rows apart into one group of values per column, sorted and digested on their own.
    // Nulls become a text, so that a different number of them shows. It tells which columns hold
    // different values, not which rows: if two copies have the same values paired differently, the
    // table differs and no column is named.
    const QString sql = QStringLiteral("SELECT key, md5(string_agg(coalesce(value, '(nulo)'), E'\\n' ORDER BY value)) "
                                       "FROM (%1) x, jsonb_each_text(x.j) GROUP BY key ORDER BY key")
                            .arg(Filas_Comparadas(c, p));
    QMap<QString, QString> x, y;
    for (const QStringList& f : a.Filas(sql, {}, error)) x.insert(f.value(0), f.value(1));
    for (const QStringList& f : b.Filas(sql, {}, error)) y.insert(f.value(0), f.value(1));
    QStringList distintas;
    // Goes through the columns found in the first copy; one that the second copy does not have
    // counts as different. If the first copy has no rows there is no column to go through, and the
    // report is left with the row counts.
    for (auto i = x.cbegin(); i != x.cend(); ++i) {
        if (y.value(i.key()) != i.value()) distintas << i.key();
    }
    return distintas;
}

// The tables whose rows differ between the two copies ("" when none), and how many tables had rows.
QString Diferencias(EnlaceBD& a, EnlaceBD& b, const Plantilla& p, QString* error)
{
    QStringList distintas;
    // The two copies are read one after the other, so nothing may be writing to either of them
    // while this runs.
    for (const Comparada& c : comparadas) {
        const QString sql = Huella(c, p);
        const QString x = a.Valor(sql, {}, error).toString(), y = b.Valor(sql, {}, error).toString();
        // A failed query returns a text that is not empty, so the caller prints it and reports
        // "no" instead of taking two empty digests for equal tables. The error passed in must be
        // empty to begin with.
        if (!error->isEmpty()) return QStringLiteral("(error: %1)").arg(*error);
        if (x != y) {
            const QStringList columnas = Columnas_Distintas(a, b, c, p, error);
            // The part of the digest text before its space is the row count, so the report reads
            // like "fa_factura_det (200 / 199 filas; columnas: valor_iva)", first copy first.
            distintas << QStringLiteral("%1 (%2 / %3 filas%4)")
                             .arg(QLatin1String(c.tabla), x.section(QLatin1Char(' '), 0, 0), y.section(QLatin1Char(' '), 0, 0),
                                  columnas.isEmpty() ? QString() : QStringLiteral("; columnas: ") + columnas.join(QLatin1Char(' ')));
        }
    }
    return distintas.join(QStringLiteral(", "));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    // The program's name and its ten arguments.
    if (a.size() != 11) {
        std::fprintf(stderr, "uso: kvl_bench_fin_dia SOCKET BASE_MODO4 BASE_REFERENCIA BASE_UNA|- USUARIO SUPERUSUARIO TIENDAS FACTURAS LINEAS CARPETA\n");
        return 2;
    }
    // The copy named third in this structure decides the side: the login and the superuser both
    // enter the mode-4 copy, while the reference copy is entered by the superuser alone. The
    // password field stays empty.
    const ParametrosBD bd{a.at(1), a.at(5), QString(), a.at(2)};
    const ParametrosBD superusuario{a.at(1), a.at(6), QString(), a.at(2)};
    const ParametrosBD referencia{a.at(1), a.at(6), QString(), a.at(3)};
    // A hyphen in place of the third copy's name leaves out the run one invoice at a time, its
    // timing and its comparison.
    const bool una_a_una = a.at(4) != QLatin1String("-");
    const ParametrosBD una_super{a.at(1), a.at(6), QString(), a.at(4)};
    const ParametrosBD una_usuario{a.at(1), a.at(5), QString(), a.at(4)};
    const int tiendas = a.at(7).toInt(), facturas = a.at(8).toInt(), lineas = a.at(9).toInt();
    // toInt gives 0 for a text that is not a number, so this also refuses arguments that are not
    // numeric. The limit of 1295 is the last code of two base-36 digits.
    if (tiendas < 1 || tiendas > 1295 || facturas < 1 || lineas < 1 || lineas > 10) {
        std::fprintf(stderr, "TIENDAS de 1 a 1295, FACTURAS desde 1 y LINEAS de 1 a 10\n");
        return 2;
    }
    const QString carpeta = a.at(10);
    QString error;
    // Prints the place and the current error text and gives the exit code 1, so that a failure is
    // one return statement. It holds error by reference and shows whatever the last failed call
    // left there; wrong arguments exit with 2 before this is used.
    const auto falla = [&error](const QString& donde) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(donde), qPrintable(error));
        return 1;
    };

    // Three sessions that stay open through the run: e is the login and s the superuser, both on
    // the mode-4 copy, and r is the superuser on the reference copy, where it also owns the
    // temporary tables.
    EnlaceBD e, s, r;
    if (!e.Conecta(bd, &error)) return falla(QStringLiteral("conexión"));
    if (!s.Conecta(superusuario, &error)) return falla(QStringLiteral("conexión del superusuario"));
    if (!r.Conecta(referencia, &error)) return falla(QStringLiteral("conexión de la referencia"));
    Plantilla p;
    {
        const QStringList x = s.Filas(QStringLiteral("SELECT productos, clientes, facturas_historia, movimientos_historia FROM bench.parametros"), {},
                                      &error)
                                  .value(0);
        // With no row in bench.parametros, value(0) is an empty list and the run stops here,
        // before sizes of zero could reach the remainders in Escribe_Tienda.
        if (x.size() != 4) return falla(QStringLiteral("plantilla"));
        p = {x.at(0).toInt(), x.at(1).toInt(), x.at(2).toInt(), x.at(3).toLongLong(), {}};
    }
    if (lineas > p.productos) return falla(QStringLiteral("plantilla: menos productos que líneas"));
    // The files of all the stores are written before a clock starts, so making them is in none of
    // the times, and the sides that follow read the same files.
    for (int t = 1; t <= tiendas; ++t) {
        if (!Escribe_Tienda(carpeta, t, facturas, lineas, p, &error)) return falla(QStringLiteral("archivos"));
    }

    // Each side starts once the server's autovacuum has done with what came before (the copies just
    // made, or the other side's writes), so that neither pays for the other's.
    const auto espera_autovacuum = [&s, &error]() {
        // Waits at most 3000 rounds of 100 ms, some five minutes, and then goes on anyway. A
        // failed query gives an empty text, which is not "0", so it simply leads to another round.
        // The view covers the whole server, so work on other databases is waited for too.
        for (int intento = 0; intento < 3000; ++intento) {
            const QString activos =
                s.Valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE backend_type = 'autovacuum worker'"), {}, &error)
                    .toString();
            if (activos == QLatin1String("0")) return;
            QThread::msleep(100);
        }
    };
    espera_autovacuum();

    // Mode 4: each machine's batch loaded and consolidated in its own transaction; the run log goes
    // beside the files.
    Bitacora_Set(Nombre_Bitacora(carpeta), true);
    // The elapsed times come from this timer, restarted for each side; the moments kept apart with
    // Ahora are wall-clock times, there for lining the run up with what is measured outside the
    // program.
    QElapsedTimer reloj;
    reloj.start();
    const double modo4_desde = Ahora();
    // One session for the run's batches, as mode 4 keeps it.
    const auto sesion = std::make_shared<EnlaceBD>();
    // The reference has to go through the stores in this same order. New clients, movements and
    // returns are numbered batch by batch, so another order would give the same rows other
    // numbers.
    for (int t = 1; t <= tiendas; ++t) {
        // A new set of parameters for each batch, but with the same session object inside, so the
        // batches do not each start from a separate one.
        ParametrosTrabajo pt;
        pt.sesion = sesion;
        pt.bd = bd;
        pt.directorio_trabajo = carpeta + QLatin1Char('/');
        pt.nombre_maquina = Maquina(t);
        pt.id_lote = Lote(t);
        const ResultadoTrabajo res = Ejecuta_SRV_Fin_Dia(pt);
        // The first batch that fails ends the benchmark: times and comparisons over part of the
        // stores would mean nothing.
        if (!res.exito) {
            error = res.errores.join(QLatin1Char('\n'));
            return falla(pt.nombre_maquina);
        }
    }
    // Read before the session and the log are closed, so closing them is not in the time.
    const double consolidacion = reloj.elapsed() / 1000.0;
    const double modo4_hasta = Ahora();
    sesion->Desconecta();
    Bitacora_Close();

    // How mode 4 read the movement and stock tables, before anything else reads them: each job's
    // session hands its counts in as it closes.
    const QString estadisticas = QStringLiteral(
        "SELECT relname, seq_scan, coalesce(idx_scan, 0), n_tup_ins FROM pg_stat_user_tables "
        "WHERE relname IN ('in_movimiento_enc', 'in_movimiento_det', 'in_movimiento_referencia', 'in_ubicacion_producto', "
        "'in_bodega_producto', 'in_producto_existencia') ORDER BY relname");
    // One row per table: name, sequential scans, index scans and rows inserted. The final check on
    // indexes uses them, so they are kept from here, because the stock check and the comparisons
    // will read the same tables.
    QList<QStringList> lecturas;
    // Up to 100 rounds of 100 ms, about ten seconds. If the counts have not arrived by then, the
    // last ones read are used.
    for (int intento = 0; intento < 100; ++intento) {
        // Drops the statistics the session may have kept from its last look, so that the next
        // query sees the current ones.
        if (!s.Ejecuta(QStringLiteral("SELECT pg_stat_clear_snapshot()"), {}, &error)) return falla(QStringLiteral("estadísticas"));
        lecturas = s.Filas(estadisticas, {}, &error);
        const auto enc = std::find_if(lecturas.cbegin(), lecturas.cend(), [](const QStringList& f) { return f.value(0) == QLatin1String("in_movimiento_enc"); });
        // The inserted movement headers tell whether the counts have come in. Nine tenths of the
        // invoices is a little under what is posted: 100 stores with 50 invoices wait for 4500,
        // and 4900 are posted once the 100 annulled ones are taken off.
        if (enc != lecturas.cend() && enc->value(3).toLongLong() >= qint64(tiendas) * facturas * 9 / 10) break;
        QThread::msleep(100);
    }

    // What mode 4's returns step took (track_functions, set on the copy by the script), beside the
    // reference's own statements for the returns.
    const double devoluciones_modo4 =
        s.Valor(QStringLiteral("SELECT coalesce(sum(total_time), 0) / 1000 FROM pg_stat_user_functions WHERE funcname = 'fa_importa_devoluciones_pv'"),
                {}, &error)
            .toDouble();

    // Where a batch's time goes: each step of the consolidation on the server (track_functions),
    // and the rest of the job (the driver's checks, the loads, the commit) from the driver's side,
    // in ms a batch.
    const QList<QStringList> pasos = s.Filas(
        QStringLiteral("SELECT p.paso, coalesce(sum(f.total_time), 0) / $1 FROM unnest($2::text[], $3::text[]) AS p(paso, funcion) "
                       "LEFT JOIN pg_stat_user_functions f ON f.funcname = p.funcion GROUP BY p.paso ORDER BY min(array_position($2::text[], p.paso))"),
        {tiendas, QStringLiteral("{consolidacion,revision,clientes,rangos,facturas,posteo,devoluciones,vaciado}"),
         QStringLiteral("{fa_consolida_lote,fa_fin_dia_valida_lote,fa_importa_clientes_pv,fa_importa_serie_pv,fa_importa_facturas_pv,"
                        "fa_fin_dia_postea_lote,fa_importa_devoluciones_pv,fa_inicializa_temporales}")},
        &error);
    QString linea_pasos;
    // Gives a line such as " consolidacion=15.2 revision=0.8". A function's total time takes in
    // the functions it calls, so the steps within the consolidation are part of its figure and
    // must not be added to it.
    for (const QStringList& f : pasos) linea_pasos += QStringLiteral(" %1=%2").arg(f.value(0)).arg(f.value(1).toDouble(), 0, 'f', 1);
    // The query sorts the steps by their place in the list passed to it, which makes the first row
    // the whole consolidation. Moving that name in the list would break this line.
    const double consolida_ms = pasos.value(0).value(1).toDouble();
    // The time of the job per batch less that of the consolidation on the server. If 100 batches
    // took 2 s and the consolidation 15 ms each, that is 20 - 15, so fuera=5.0.
    linea_pasos += QStringLiteral(" fuera=%1").arg(1000.0 * consolidacion / tiendas - consolida_ms, 0, 'f', 1);

    // The same files with plain COPY into tables of text columns.
    for (const ArchivoTienda& x : archivos_tienda) {
        // The columns are named c1, c2 and so on, as many as the file's format has, because the
        // load gives no column list and goes by position.
        QStringList columnas;
        for (int k = 1; k <= int(Formato_Tienda(x).columnas.size()); ++k) columnas << QStringLiteral("c%1 text").arg(k);
        // Dropping the table first lets the program run again on the same copy without adding to
        // the rows of the run before.
        if (!e.Ejecuta_Lote(QStringLiteral("DROP TABLE IF EXISTS %1; CREATE TABLE %1 (%2)").arg(Tabla_Copia(x), columnas.join(QLatin1Char(','))),
                            &error))
            return falla(QStringLiteral("COPY"));
    }
    qint64 copiadas = 0;
    // Restarted after the tables are made, so that the baseline measures the loads and their
    // commits and not the creation.
    reloj.restart();
    for (int t = 1; t <= tiendas; ++t) {
        if (!Copia_Tienda(e, carpeta, Maquina(t), &copiadas, &error)) return falla(QStringLiteral("COPY ") + Maquina(t));
    }
    const double copia = reloj.elapsed() / 1000.0;

    // The reference: the same end state by plain statements, from the same files, in its own copy.
    espera_autovacuum();
    // The warehouse the database itself gives for invoices of company 01 and branch 01, the same
    // two codes that the files carry. rtrim takes off the padding of a char column, so that the
    // value fits between quotes in the SQL.
    const QString bodega = r.Valor(QStringLiteral("SELECT rtrim(fa_bodega_factura('01', '01'))"), {}, &error).toString();
    const QString tipo = r.Valor(QStringLiteral("SELECT rtrim(TMOV_SAL_FACT) FROM FA_PARAMETRO WHERE CODIGO_EMPRESA = '01'"), {}, &error).toString();
    // Set here because the comparisons further down need it; without it their filters would take
    // the template's movements for the batch's.
    p.tipo = tipo;
    // The temporary tables live as long as this session, so they are made once, on the connection
    // that will run the stores, and before its clock starts. An empty warehouse or movement type
    // ends the run here, as the posting would otherwise write rows under an empty code.
    if (bodega.isEmpty() || tipo.isEmpty() || !r.Ejecuta_Lote(Tablas_Referencia(), &error)) return falla(QStringLiteral("referencia"));
    double devoluciones_referencia = 0, devoluciones_una = 0;
    reloj.restart();
    const double referencia_desde = Ahora();
    // Same stores and same order as mode 4, one transaction each. The numbering depends on it:
    // each batch takes its new client codes after the highest one there is, and its movements and
    // returns from counters that the batch before has moved.
    for (int t = 1; t <= tiendas; ++t) {
        if (!Referencia_Tienda(r, carpeta, t, bodega, tipo, bd.usuario, true, &devoluciones_referencia, &error)) return falla(QStringLiteral("referencia ") + Maquina(t));
    }
    const double tiempo_referencia = reloj.elapsed() / 1000.0;
    const double referencia_hasta = Ahora();

    // One invoice at a time: the batches entered as the reference enters them (unposted), then
    // every posted invoice through FA_Facturacion by the login, one transaction each, in key order.
    double tiempo_una = 0;
    qint64 una_facturas = 0;
    QString una_diferencias;
    if (una_a_una) {
        // us enters as superuser, since the batches are written with the triggers off; uu enters
        // as the login that posts, so that the movements carry the same user as those of mode 4.
        EnlaceBD us, uu;
        if (!us.Conecta(una_super, &error) || !uu.Conecta(una_usuario, &error) || !us.Ejecuta_Lote(Tablas_Referencia(), &error))
            return falla(QStringLiteral("una a una"));
        for (int t = 1; t <= tiendas; ++t) {
            // With false in place of posting, the valid invoices are left with cost 0 and marked
            // N. The returns are booked here already, and the clock for the postings has not
            // started.
            if (!Referencia_Tienda(us, carpeta, t, bodega, tipo, bd.usuario, false, &devoluciones_una, &error)) return falla(QStringLiteral("una a una ") + Maquina(t));
        }
        // The whole list is read before the clock starts. Its order by series and number is the
        // order of the stores and of their invoices, so the movement counter hands out the numbers
        // in the sequence the batches used; the filter by number leaves the template's own
        // invoices alone.
        const QList<QStringList> pendientes = uu.Filas(
            QStringLiteral("SELECT CODIGO_EMPRESA, rtrim(CODIGO_SUCURSAL), rtrim(CODIGO_SERIE), NUMERO_FACTURA FROM FA_FACTURA_ENC "
                           "WHERE ESTADO_FACTURA = 'F' AND EXISTENCIA_AFECTADA = 'N' AND NUMERO_FACTURA > $1 ORDER BY 1, 2, 3, 4"),
            {p.facturas_historia}, &error);
        // An error here would leave an empty list, and the run would go on as if there were no
        // invoice to post.
        if (!error.isEmpty()) return falla(QStringLiteral("una a una"));
        reloj.restart();
        for (const QStringList& f : pendientes) {
            // No transaction is opened around the call, so the server commits each invoice on its
            // own. That cost per invoice is part of what this time shows.
            if (!uu.Ejecuta(QStringLiteral("SELECT FA_Facturacion($1, $2, $3, $4)"), {f.at(0), f.at(1), f.at(2), f.at(3)}, &error))
                return falla(QStringLiteral("FA_Facturacion ") + f.join(QLatin1Char('-')));
        }
        tiempo_una = reloj.elapsed() / 1000.0;
        una_facturas = pendientes.size();
        // Compares the mode-4 copy with this one after the last posting, and outside the measured
        // time.
        una_diferencias = Diferencias(s, us, p, &error);
    }
    const QString diferencias = Diferencias(s, r, p, &error);

    // One row of seven values, used further down by position: invoices, valid ones, valid ones
    // taken from stock, lines, batches, payments with subcodes, and new clients. In LIKE each
    // underscore stands for one character, so 'S__' takes the three-character series of the
    // stores, and the number leaves out their history.
    const QList<QStringList> hechas = s.Filas(
        QStringLiteral("SELECT count(*), count(*) FILTER (WHERE ESTADO_FACTURA = 'F'), count(*) FILTER (WHERE ESTADO_FACTURA = 'F' AND EXISTENCIA_AFECTADA = 'S'), "
                       "(SELECT count(*) FROM FA_FACTURA_DET d WHERE d.CODIGO_SERIE LIKE 'S__' AND d.NUMERO_FACTURA > $1), "
                       "(SELECT count(*) FROM FA_LOTE_CONSOLIDADO WHERE ID_LOTE LIKE 'BENCH-%'), "
                       "(SELECT count(*) FROM FA_FACTURA_TC WHERE CODIGO_SERIE LIKE 'S__' AND NUMERO_FACTURA > $1) + (SELECT count(*) FROM FA_FACTURA_CHEQUE WHERE CODIGO_SERIE LIKE 'S__' AND NUMERO_FACTURA > $1) "
                       "+ (SELECT count(*) FROM FA_FACTURA_OTROS WHERE CODIGO_SERIE LIKE 'S__' AND NUMERO_FACTURA > $1) + (SELECT count(*) FROM FA_FACTURA_DET_SUBCODIGO WHERE CODIGO_SERIE LIKE 'S__' AND NUMERO_FACTURA > $1), "
                       "(SELECT sum(CLIENTES_NUEVOS) FROM FA_LOTE_CONSOLIDADO WHERE ID_LOTE LIKE 'BENCH-%') "
                       "FROM FA_FACTURA_ENC WHERE CODIGO_SERIE LIKE 'S__' AND NUMERO_FACTURA > $1"),
        {p.facturas_historia}, &error);
    const QStringList h = hechas.value(0);
    // The stock of every location, warehouse and product is what it held before, plus the entries
    // (returns) and less the exits of the movements mode 4 numbered.
    const QString salidas = QStringLiteral(
        "SELECT d.CODIGO_EMPRESA, d.CODIGO_BODEGA, d.CODIGO_UBICA, rtrim(d.CODIGO_PRODUCTO) AS prod, d.SALIDA_ST - d.ENTRADA_ST AS SALIDA_ST "
        "FROM IN_MOVIMIENTO_DET d LEFT JOIN bench.correlativo_inicial c ON c.CODIGO_EMPRESA = d.CODIGO_EMPRESA "
        "AND c.CODIGO_BODEGA = d.CODIGO_BODEGA AND c.CODIGO_TIPO_MOVIMIENTO = d.CODIGO_TIPO_MOVIMIENTO "
        "WHERE d.NUMERO_MOVIMIENTO > coalesce(c.ULTIMO_NUM_MOVIMIENTO, 0)");
    // Adds up the rows of the three stock tables that do not match what they should hold. A
    // location with 100 units at the start, 3 sold and 1 returned has net exits of 3 - 1 = 2 and
    // must hold 98. A row with no initial stock counts from 0. The movements are gathered once and
    // reused for the three sums.
    const QList<QStringList> iguales = s.Filas(
        QStringLiteral("WITH s AS MATERIALIZED (%1) SELECT "
                       "(SELECT count(*) FROM IN_UBICACION_PRODUCTO x LEFT JOIN bench.inicial_up i ON i.CODIGO_EMPRESA = x.CODIGO_EMPRESA "
                       "AND i.CODIGO_BODEGA = x.CODIGO_BODEGA AND i.CODIGO_UBICA = x.CODIGO_UBICA AND i.CODIGO_PRODUCTO = x.CODIGO_PRODUCTO "
                       "LEFT JOIN (SELECT CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, prod, sum(SALIDA_ST) AS s FROM s GROUP BY 1, 2, 3, 4) o "
                       "ON o.CODIGO_EMPRESA = x.CODIGO_EMPRESA AND o.CODIGO_BODEGA = x.CODIGO_BODEGA AND o.CODIGO_UBICA = x.CODIGO_UBICA "
                       "AND o.prod = x.CODIGO_PRODUCTO WHERE x.DISPONIBLE_UP <> coalesce(i.DISPONIBLE_UP, 0) - coalesce(o.s, 0)) + "
                       "(SELECT count(*) FROM IN_BODEGA_PRODUCTO x LEFT JOIN bench.inicial_bp i ON i.CODIGO_EMPRESA = x.CODIGO_EMPRESA "
                       "AND i.CODIGO_BODEGA = x.CODIGO_BODEGA AND i.CODIGO_PRODUCTO = x.CODIGO_PRODUCTO "
                       "LEFT JOIN (SELECT CODIGO_EMPRESA, CODIGO_BODEGA, prod, sum(SALIDA_ST) AS s FROM s GROUP BY 1, 2, 3) o "
                       "ON o.CODIGO_EMPRESA = x.CODIGO_EMPRESA AND o.CODIGO_BODEGA = x.CODIGO_BODEGA AND o.prod = x.CODIGO_PRODUCTO "
                       "WHERE x.DISPONIBLE_BP <> coalesce(i.DISPONIBLE_BP, 0) - coalesce(o.s, 0)) + "
                       "(SELECT count(*) FROM IN_PRODUCTO_EXISTENCIA x LEFT JOIN bench.inicial_pe i ON i.CODIGO_EMPRESA = x.CODIGO_EMPRESA "
                       "AND i.CODIGO_PRODUCTO = x.CODIGO_PRODUCTO "
                       "LEFT JOIN (SELECT CODIGO_EMPRESA, prod, sum(SALIDA_ST) AS s FROM s GROUP BY 1, 2) o "
                       "ON o.CODIGO_EMPRESA = x.CODIGO_EMPRESA AND o.prod = x.CODIGO_PRODUCTO "
                       "WHERE x.DISPONIBLE_PRODUCTO <> coalesce(i.DISPONIBLE_PRODUCTO, 0) - coalesce(o.s, 0))")
            .arg(salidas),
        {}, &error);
    // Both queries return a row even when they count nothing, so an empty list means that a query
    // failed, and the run ends without printing results.
    if (iguales.isEmpty() || hechas.isEmpty()) return falla(QStringLiteral("comprobación"));
    const QStringList q = iguales.value(0);

    // Widened before multiplying, so that many stores with many invoices do not overflow an int.
    const qint64 n = qint64(tiendas) * facturas;
    // Every 50th invoice of a batch is annulled; the others are posted.
    const qint64 posteadas = n - qint64(tiendas) * (facturas / 50);
    std::printf("%d tiendas x %d facturas de %d líneas (16 archivos por tienda)\n", tiendas, facturas, lineas);
    // The rate counts the batch's invoices, annulled ones included, since they are loaded and
    // consolidated too. The time of the returns is a part of the total, not an addition to it.
    std::printf("  modo 4 (carga y consolidación):  %8.3f s  (%.0f facturas/s; de ello, %.3f s las devoluciones)\n", consolidacion,
                n / consolidacion, devoluciones_modo4);
    std::printf("  COPY de los mismos archivos:      %8.3f s  (%lld filas)\n", copia, copiadas);
    std::printf("  referencia (sentencias simples):  %8.3f s  (%.0f facturas/s; de ello, %.3f s las devoluciones)\n",
                tiempo_referencia, n / tiempo_referencia, devoluciones_referencia);
    if (una_a_una) {
        // The rate here is over the invoices posted, not those of the batch. The lower bound of a
        // millisecond avoids dividing by zero when there was nothing to post.
        std::printf("  FA_Facturacion una a una:         %8.3f s  (%lld facturas, %.0f facturas/s; sin contar su entrada)\n", tiempo_una,
                    una_facturas, una_facturas / std::max(tiempo_una, 0.001));
    }
    // Above 1 means that mode 4 took longer: 10 s against a COPY of 2 s prints 5.0.
    std::printf("  razón modo 4 / COPY:              %8.1f\n", consolidacion / copia);
    std::printf("  razón modo 4 / referencia:        %8.2f\n", consolidacion / tiempo_referencia);
    // For the script's medians.
    std::printf("  razón sin las devoluciones:       %8.2f\n", (consolidacion - devoluciones_modo4) / (tiempo_referencia - devoluciones_referencia));
    // Five times in seconds, in a fixed order: mode 4, COPY, the reference, the reference's
    // returns and mode 4's returns. A program that reads them goes by position, so a new value
    // belongs at the end.
    std::printf("tiempos: %.3f %.3f %.3f %.3f %.3f\n", consolidacion, copia, tiempo_referencia, devoluciones_referencia, devoluciones_modo4);
    // ms a batch: the consolidation, its steps (the staging tables emptied twice), and the rest of the job.
    std::printf("pasos:%s\n", qPrintable(linea_pasos));
    // When each side ran (seconds since the epoch), for the script's server processor time.
    std::printf("ventanas: %.3f %.3f %.3f %.3f\n", modo4_desde, modo4_hasta, referencia_desde, referencia_hasta);
    // Says "sí" when six counts agree with what Escribe_Tienda wrote; payments and subcodes are
    // printed but not checked. New clients are the invoices ending in 2, which (facturas + 8) / 10
    // counts: 11 invoices give 1, 12 give 2 and 50 give 5. A change in the remainders used there
    // has to be carried over to these formulas.
    std::printf("comprobación: facturas %s (posteadas %s, descargadas %s), líneas %s, pagos y subcódigos %s, lotes %s, clientes nuevos %s; "
                "completas: %s\n",
                qPrintable(h.value(0)), qPrintable(h.value(1)), qPrintable(h.value(2)), qPrintable(h.value(3)), qPrintable(h.value(5)),
                qPrintable(h.value(4)), qPrintable(h.value(6)),
                h.value(0).toLongLong() == n && h.value(1).toLongLong() == posteadas && h.value(2) == h.value(1) &&
                        h.value(3).toLongLong() == n * lineas && h.value(4).toInt() == tiendas && h.value(6).toLongLong() == qint64(tiendas) * ((facturas + 8) / 10)
                    ? "sí"
                    : "no");
    // The list is empty when the digests of the tables agree. A text saying that a query failed
    // also fills it, so an error prints "no".
    std::printf("comprobación: la referencia escribió lo que el modo 4 en las %d tablas (clientes, rangos, cuadres, depósitos, lotes, "
                "facturas con líneas, costos, pagos, subcódigos, NIT, movimientos, correlativos, existencias y devoluciones)%s: %s\n",
                int(std::size(comparadas)), diferencias.isEmpty() ? "" : qPrintable(QStringLiteral("; distintas: ") + diferencias),
                diferencias.isEmpty() ? "sí" : "no");
    if (una_a_una) {
        std::printf("comprobación: el modo 4 escribió lo que FA_Facturacion factura por factura (las mismas %d tablas)%s: %s\n",
                    int(std::size(comparadas)), una_diferencias.isEmpty() ? "" : qPrintable(QStringLiteral("; distintas: ") + una_diferencias),
                    una_diferencias.isEmpty() ? "sí" : "no");
    }
    // The count comes as text from the database. Zero means that each stock row of the mode-4 copy
    // equals its initial amount with the movements applied, a check that does not depend on the
    // reference.
    std::printf("comprobación: existencias de ubicaciones, bodegas y productos = iniciales + entradas - salidas del modo 4 (%s filas distintas): %s\n",
                qPrintable(q.value(0)), q.value(0) == QLatin1String("0") ? "sí" : "no");
    // A scan of a small table once per product and batch is the planner's choice, not growth.
    bool por_indice = lecturas.size() == 6;
    // The most products a batch can touch: 50 invoices of 4 lines reach 200 of them, or fewer when
    // the template has fewer products.
    const qint64 productos_lote = std::min<qint64>(p.productos, qint64(facturas) * lineas);
    for (const QStringList& f : lecturas) {
        std::printf("  %-26s seq_scan %8s  idx_scan %8s\n", qPrintable(f.value(0)), qPrintable(f.value(1)), qPrintable(f.value(2)));
        // Allows one full scan per product and batch: with 100 stores and 200 products, 20000 for
        // a table. Scans made for each line or for each row of history would go past that, which
        // is the growth this check looks for.
        if (f.value(1).toLongLong() > qint64(tiendas) * productos_lote) por_indice = false;
    }
    std::printf("comprobación: las búsquedas en movimientos y existencias usaron índices: %s\n", por_indice ? "sí" : "no");
    // The exit code says that the run got to its end, not that the checks came out well: a
    // comparison that printed "no" also ends with 0, so whoever runs the program has to read the
    // lines above.
    return 0;
}
