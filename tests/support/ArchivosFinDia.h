#pragma once
// The sixteen exchange files of a store's end-of-day batch as the store writes them (columns,
// quote mask, header row), for the suites and benchmarks of the central end of day.
#include "sync/ArchivoIntercambio.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <cmath>

struct ArchivoTienda {
    const char* sufijo;   // after the machine's name
    const char* columnas;
    const char* comillas;
    bool encabezado;
};

inline const ArchivoTienda archivos_tienda[] = {
    {"_TM_FA_CLIENTE.Kvl", "Expr1,Expr2,CODIGO_CLIENTE,NOMBRE_FACTURA,DIRECCION_FACTURA,TELEFONO_CLIENTE,EXENTO_IVA,"
                           "IVA_EN_PRECIO,DESCUENTO_CLIENTE,Expr3,Expr4,PAGA_EN_CHEQUES", "110111110111", false},
    {"_TM_FA_PUNTO_VENTA_CUADRE.Kvl", "C1,C2,C3,C4,C5,C6,C7,C8,C9,C10,C11,C12,C13,C14,C15,C16,C17,C18,C19",
     "1111000000000001010", false},
    {"_TM_FA_PUNTO_VENTA_DEPOSITO.Kvl", "C1,C2,C3,C4,C5,C6,C7,C8,C9,C10,C11,C12,C13", "1111001110000", false},
    {"_TM_FA_SERIE_CORRELATIVO.Kvl", "C1,C2,C3,C4,C5,C6,C7,C8,C9,C10,C11,C12", "111000001101", false},
    {"_TM_FA_FACTURA_ENC.Kvl", "C1,C2,C3,C4,C5,C6,C7,C8,C9,C10,C11,C12,C13,C14,C15,C16,C17,C18,C19,C20,C21,C22,C23,C24,"
                               "C25,C26,C27,C28,C29,C30,C31,C32,C33,C34,C35,C36,C37,C38,C39,C40,C41,C42,C43",
     "1101100110100000101110000000000000001110110", false},
    {"_TM_FA_FACTURA_OBS.Kvl", "C1,C2,C3,C4", "1101", false},
    {"_TM_FA_FACTURA_DESCUENTO.Kvl", "C1,C2,C3,C4", "1101", false},
    {"_TM_FA_FACTURA_OTROS.Kvl", "C1,C2,C3,C4,C5,C6,C7,C8,C9,C10", "1101011110", false},
    {"_TM_FA_FACTURA_CHEQUE.Kvl", "C1,C2,C3,C4,C5,C6,C7,C8", "11011000", false},
    {"_TM_FA_FACTURA_DET.Kvl", "C1,C2,C3,C4,C5,C6,C7,C8,C9,C10,C11,C12,C13,C14,C15,C16,C17,C18,C19", "1101100000000000000",
     false},
    {"_TM_FA_FACTURA_RESERVA.Kvl", "C1,C2,C3,C4,C5,C6,C7,C8,C9", "110111100", false},
    {"_TM_FA_FACTURA_DEVOLUCION.Kvl", "C1,C2,C3,C4,C5,C6,C7,C8,C9,C10,C11,C12,C13,C14,C15,C16,C17", "11000111111010000", false},
    {"_TM_FA_FACTURA_DET_SUBCODIGO.Kvl",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,SECUENCIA_INGRESO,CODIGO_PRODUCTO,CODIGO_UM,SUBCODIGO_PRODUCTO,CANTIDAD_UM", "1101110", true},
    {"_TM_FA_FACTURA_RESERVA_SUBCODIGO.Kvl",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,SECUENCIA_INGRESO,CODIGO_BODEGA,CODIGO_UBICA,CODIGO_PRODUCTO,CODIGO_UM,"
     "SUBCODIGO_PRODUCTO,RESERVA_UM,RESERVA_ST", "1101111100", true},
    {"_TM_FA_FACTURA_DEVOLUCION_SUBCODIGO.Kvl",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,SECUENCIA_INGRESO,FECHA,CODIGO_CLIENTE,CODIGO_PRODUCTO,CODIGO_UM,CODIGO_BODEGA,"
     "CODIGO_UBICA,SUBCODIGO_PRODUCTO,CANTIDAD_UM", "11000111110", true},
    {"_TM_FA_FACTURA_TC.Kvl", "C1,C2,C3,C4,C5,C6,C7,C8", "11011100", false},
};

// A sale of a till of branch 01 (CAJA1 by default) on 2026-03-02 in `serie`: entry sequence,
// number, state, tax identity, client code (a null QVariant: none), its total and its closing; a
// row of the invoice headers' file.
// An amount as a till keeps it, in cents: a load refuses the decimals a column does not keep.
inline double Centavos(double monto)
{
    return std::round(monto * 100) / 100;
}

inline QList<QVariant> Factura_Tienda(const QString& serie, int secuencia, int numero, const char* estado, const char* nit,
                                      const QVariant& cliente, double total, int cuadre,
                                      const QString& punto = QStringLiteral("CAJA1"))
{
    const QVariant nulo;
    const bool anulada = qstrcmp(estado, "X") == 0;
    const double neto = Centavos(total / 1.12);
    return {QStringLiteral("01"), QStringLiteral("01"), secuencia, punto, serie, numero,
            QDate(2026, 3, 2), QString::fromLatin1(estado), QStringLiteral("cajero"), QDateTime(QDate(2026, 3, 2), QTime(10, 5)),
            nulo, nulo, 12, 0, 0, 0, QString::fromLatin1(nit), cliente, nulo, QStringLiteral("V01"), QStringLiteral("GTQ"), 1, 1, 1,
            neto, 0, 0, neto, Centavos(total - neto), total, total, 0, 0, 0, 0, 1,
            // An annulled one carries what the till's annulment writes: reason, user and moment.
            anulada ? QVariant(QStringLiteral("ERR")) : nulo, nulo, anulada ? QVariant(QStringLiteral("cajero")) : nulo,
            anulada ? QVariant(QDateTime(QDate(2026, 3, 2), QTime(17, 0))) : nulo, QStringLiteral("Cliente, \"Sync\""), nulo, cuadre};
}

// A line of a sale of branch 01 in unit UNI at 12 % VAT; a row of the invoice lines' file.
inline QList<QVariant> Linea_Tienda(int secuencia, const char* producto, int corr, int cantidad, int precio)
{
    const double bruto = cantidad * precio;
    return {QStringLiteral("01"), QStringLiteral("01"), secuencia, QString::fromLatin1(producto), QStringLiteral("UNI"), corr,
            cantidad, cantidad, cantidad, precio, 0, precio, Centavos(precio * 1.12), bruto, 0, 0, bruto, Centavos(bruto * 0.12),
            Centavos(bruto * 1.12)};
}

inline FormatoIntercambio Formato_Tienda(const ArchivoTienda& a)
{
    return {QString::fromLatin1(a.columnas).split(QLatin1Char(',')), QString::fromLatin1(a.comillas), a.encabezado};
}

// Writes the sixteen files of `maquina`'s batch into `carpeta`; `filas` gives the rows of some of
// them by suffix, the others are written empty. False with *error at the first failure.
inline bool Escribe_Archivos_Tienda(const QString& carpeta, const QString& maquina,
                                    const QMap<QString, QList<QList<QVariant>>>& filas, QString* error)
{
    for (const ArchivoTienda& a : archivos_tienda) {
        EscritorIntercambio e;
        if (!e.Abre(QDir(carpeta).filePath(maquina + QLatin1String(a.sufijo)), Formato_Tienda(a), error)) return false;
        for (const QList<QVariant>& fila : filas.value(QString::fromLatin1(a.sufijo))) {
            if (!e.Escribe(fila, error)) {
                *error = QString::fromLatin1(a.sufijo) + QStringLiteral(": ") + *error;
                return false;
            }
        }
        if (!e.Cierra(error)) return false;
    }
    return true;
}
