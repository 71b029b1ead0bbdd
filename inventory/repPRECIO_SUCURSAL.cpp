/*
 * Lists prices per branch without preparing rows first: the form's inputs become one selection
 * formula that the report engine applies to the tables. The constructor creates the inputs,
 * Llena_Rangos fills the ranges and the date, and Ejecuta gathers the terms, keeps the joined
 * formula in Seleccion and opens the report.
 */
#include "inventory/repPRECIO_SUCURSAL.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

repPRECIO_SUCURSAL::repPRECIO_SUCURSAL(QWidget* parent)
    : FormaReporte(QStringLiteral("repPRECIO_SUCURSAL"), QStringLiteral("Reporte de precios por Sucursal"), parent)
{
    SUCURSAL = Agrega_Par(QStringLiteral("SUCURSAL"), QStringLiteral("Sucursal inicial :"), QStringLiteral("Sucursal final :"));
    Agrega_Productos();
    FAMILIA = Agrega_Par(QStringLiteral("FAMILIA"), QStringLiteral("Familia inicial :"), QStringLiteral("Familia final :"));
    FILTRO = Agrega_Casilla(QStringLiteral("FILTRO"), QStringLiteral("Fecha inicia vigencia :"));
    FECHA = Agrega_Fecha(QStringLiteral("FECHA"), QString(), 0);
    // The box starts unchecked and toggled fires only on a change, so the date must be disabled
    // here by hand.
    FECHA->setEnabled(false);
    connect(FILTRO, &QCheckBox::toggled, FECHA, &QWidget::setEnabled);
}

void repPRECIO_SUCURSAL::Llena_Rangos()
{
    Llena_Par(SUCURSAL, QStringLiteral("CODIGO_SUCURSAL"), QStringLiteral("NOMBRE_SUCURSAL"), QStringLiteral("GN_SUCURSAL"),
              QStringLiteral("No utilizar sucursales"));
    Llena_Par(FAMILIA, QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("DESCRIPCION_FAMILIA"), QStringLiteral("IN_FAMILIA"),
              QStringLiteral("No utilizar familias"));
    FECHA->setDate(Fecha_Servidor());
}

void repPRECIO_SUCURSAL::Ejecuta()
{
    QStringList terminos;
    // Adds one comparison, or nothing when the value is blank, which leaves the range open at that
    // end: branch 01 with no final branch gives only the >= '01' term.
    const auto termino = [&terminos](const QString& campo, const char* operador, const QString& valor) {
        if (!valor.trimmed().isEmpty())
            terminos << campo + QLatin1Char(' ') + QLatin1String(operador) + QLatin1Char(' ') + Convierte_Texto_SQL(valor.trimmed());
    };
    termino(QStringLiteral("{GN_LISTA_PRECIO_SUCURSAL.CODIGO_SUCURSAL}"), ">=", Codigo(SUCURSAL.I));
    termino(QStringLiteral("{GN_LISTA_PRECIO_SUCURSAL.CODIGO_SUCURSAL}"), "<=", Codigo(SUCURSAL.F));
    termino(QStringLiteral("{GN_LISTA_PRECIO_DET.CODIGO_PRODUCTO}"), ">=", PRODUCTOI->text());
    termino(QStringLiteral("{GN_LISTA_PRECIO_DET.CODIGO_PRODUCTO}"), "<=", PRODUCTOF->text());
    termino(QStringLiteral("{IN_PRODUCTO.CODIGO_FAMILIA}"), ">=", Codigo(FAMILIA.I));
    termino(QStringLiteral("{IN_PRODUCTO.CODIGO_FAMILIA}"), "<=", Codigo(FAMILIA.F));
    // For 5 March 2024 the term ends in DateTime (2024,3,5,00,00,00), so a list that starts at
    // midnight of that day is included.
    if (FILTRO->isChecked())
        terminos << QStringLiteral("{GN_LISTA_PRECIO_ENC.FECHA_INI} >= DateTime (%1,%2,%3,00,00,00)")
                        .arg(FECHA->date().year())
                        .arg(FECHA->date().month())
                        .arg(FECHA->date().day());
    // The company is added without a condition, so the joined formula has at least one term even
    // when the ranges are blank.
    terminos << QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = ") + Literal_Empresa();
    Seleccion = terminos.join(QStringLiteral(" And "));
    Dimensiona_Parametros(1);
    // The formula is passed in both cases; with the filter off nothing follows its equals sign.
    Parametros_Reporte[0] = FILTRO->isChecked() ? Formula_Fecha(QStringLiteral("FEC_REP"), FECHA, QStringLiteral("DateTime ("))
                                                : QStringLiteral("FEC_REP=");
    Ejecuta_Reporte(QStringLiteral("IN_Precio_x_sucursal"), Seleccion, QStringLiteral("Precios por sucursal"), QStringLiteral("P"),
                    QString(), QStringLiteral("V"));
}
