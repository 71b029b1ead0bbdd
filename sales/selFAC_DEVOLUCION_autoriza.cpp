// The life of a return beyond its entry: its authorisation by the database, which puts the goods
// back into stock through inventory documents of its own, the printing of the return followed by
// those documents, and the enquiry of the movements they left.
#include "sales/selFAC_DEVOLUCION.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/VentanaPrincipal.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Derechos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "products/conIN_MOVIMIENTO.h"
#include "products/lisMOVXREFERENCIA.h"

#include <QAction>
#include <QTabWidget>
#include <QToolBar>


namespace {

QToolBar* Barra_CONPROD(const QWidget* forma) { return forma->findChild<QToolBar*>(QStringLiteral("CONPROD")); }

}  // namespace

void selFAC_DEVOLUCION::Autoriza_Devolucion()
{
    const QString numero = NUMERO_DEVOLUCION->text().trimmed();
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de autorizar la devolución: ") + numero
                                 + QStringLiteral("?  Esta operación NO TIENE REVERSION."),
                             false)
        != Boton_Si)
        return;
    // One statement on its own: the database authorises all of it or nothing.
    Agrega_SQL(QStringLiteral("Select FA_Autoriza_Devolucion("));
    Agrega_SQL(QStringLiteral("       p_codigo_empresa    => ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("     , p_codigo_sucursal   => ") + Convierte_Texto_SQL(Sucursal_Actual()));
    Agrega_SQL(QStringLiteral("     , p_numero_devolucion => ") + Convierte_Numero_SQL(numero));
    if (!Ejecuta_SQL(QStringLiteral(")"))) {
        Muestra_Error(QStringLiteral("No se pudo autorizar la devolución: ") + numero);
        return;
    }
    if (Muestra_Confirmacion(QStringLiteral("Se autorizó correctamente la devolución, desea imprimir el documento autorizado?"), false)
        == Boton_Si)
        Formato_DEV(QStringLiteral("I"));
    Relee_Lista(numero, QStringLiteral("Autorizada"), false);
}

void selFAC_DEVOLUCION::Formato_DEV(const QString& Salida)
{
    // Each literal is written once, so a refused value is reported once.
    const QString l_empresa = Literal_Empresa();
    const QString l_sucursal = Convierte_Texto_SQL(Sucursal_Actual());
    const QString l_numero = Literal_Numero();
    const QStringList condicion = {QStringLiteral(" Where CODIGO_EMPRESA    = ") + l_empresa,
                                   QStringLiteral("   And CODIGO_SUCURSAL   = ") + l_sucursal,
                                   QStringLiteral("   And NUMERO_DEVOLUCION = ") + l_numero};
    if (!Cuenta_Impresion(QStringLiteral("FA_Cuenta_Impresion_Devolucion"), {l_empresa, l_sucursal, l_numero},
                          QStringLiteral("Se detectó que la devolución a imprimir no tiene detalles, IMPOSIBLE IMPRIMIR EL MOVIMIENTO "
                                         "SIN DETALLE DE PRODUCTOS")))
        return;
    Dimensiona_Parametros(3);
    Parametros_Reporte[0] = QStringLiteral("_empresa=") + l_empresa;
    Parametros_Reporte[1] = QStringLiteral("_sucursal=") + l_sucursal;
    Parametros_Reporte[2] = QStringLiteral("_num_docto=") + l_numero;
    Ejecuta_Reporte(QStringLiteral("FA_Devolucion"), QString(), QStringLiteral("Impresión de devoluciones"), Salida, QString(),
                    QStringLiteral("V"));

    // The inventory documents the authorisation created, in the order it created them.
    Agrega_SQL(QStringLiteral("Select MOVIMIENTO_BODEGA"));
    Agrega_SQL(QStringLiteral("     , MOVIMIENTO_TIPO"));
    Agrega_SQL(QStringLiteral("     , MOVIMIENTO_NUMERO"));
    Agrega_SQL(QStringLiteral("     , INGRESO_TIPO"));
    Agrega_SQL(QStringLiteral("     , INGRESO_NUMERO"));
    Agrega_SQL(QStringLiteral("  From FA_DEVOLUCION_INV_REF"));
    for (const QString& linea : condicion) Agrega_SQL(linea);
    Agrega_SQL(QStringLiteral(" Order By CORRELATIVO"));
    // A return not yet authorised has none.
    if (!Abre_Consulta(QString())) return;
    // Read whole first: each printing runs queries of its own. The codes keep their blank padding.
    QList<QStringList> movimientos;
    const bool ingreso = !Resultado_BD().Es_Nulo(4);
    const QString ingreso_tipo = Resultado_BD().Texto(4), ingreso_numero = Resultado_BD().Texto(5);
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext())
        movimientos.push_back({Resultado_BD().Texto(1), Resultado_BD().Texto(2), Resultado_BD().Texto(3)});
    if (Muestra_Confirmacion(QStringLiteral("Desea imprimir los movimientos de inventario generados por la autorización de la devolución?"),
                             false)
        != Boton_Si)
        return;
    // A receipt with cost stands for the movements it generated.
    if (ingreso) movimientos = Movimientos_Ingreso(Sucursal_Actual(), ingreso_tipo, ingreso_numero);
    // Without the cost right the movements print their quantities only, as they do from their own form.
    const bool costo = Valida_Acceso(QStringLiteral("COS"));
    for (const QStringList& m : movimientos) {
        Dimensiona_Parametros(1);
        Parametros_Reporte[0] = QStringLiteral("SUPRIME_COSTO=") + (costo ? QStringLiteral("False") : QStringLiteral("True"));
        Imprime_Movimiento(m.value(0), m.value(1), m.value(2), Salida);
    }
    Dimensiona_Parametros(0);
}

void selFAC_DEVOLUCION::Movimientos_Devolucion()
{
    QToolBar* barra = Barra_CONPROD(this);
    if (!barra || !barra->isVisibleTo(this)) return;
    // Without a return shown the list would take every return's movements for this one's.
    if (NUMERO_DEVOLUCION->text().trimmed().isEmpty()) return;
    const QString sucursal = Sucursal_Actual().trimmed();
    // A receipt with cost generated the movements; otherwise they name the return itself.
    Agrega_SQL(QStringLiteral("Select INGRESO_TIPO, INGRESO_NUMERO"));
    Agrega_SQL(QStringLiteral("  From FA_DEVOLUCION_INV_REF"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA    = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_SUCURSAL   = ") + Convierte_Texto_SQL(sucursal));
    Agrega_SQL(QStringLiteral("   And NUMERO_DEVOLUCION = ") + Literal_Numero());
    Agrega_SQL(QStringLiteral("   And INGRESO_TIPO     Is Not Null"));
    QStringList referencias;
    if (Abre_Consulta(QString()))
        referencias = {QStringLiteral("IC"), sucursal, Resultado_BD().Texto(1).trimmed(), Resultado_BD().Texto(2).trimmed()};
    else
        referencias = {QStringLiteral("DE"), sucursal, NUMERO_DEVOLUCION->text().trimmed(), QString()};
    referencias << QString() << QString();
    // The enquiry pops, as it opens, what the list left: it opens inside the same exchange.
    Intercambio intercambio;
    for (const QString& valor : referencias) Apila_Valor(valor);
    bool aceptado = false;
    {
        lisMOVXREFERENCIA lista(this);
        Dialogos().Ejecuta_Modal(lista);
        aceptado = Desapila_Valor().toBool();
    }
    // The list left the movement's warehouse, type and number for the enquiry.
    if (aceptado) Muestra_Forma(new conIN_MOVIMIENTO);
}

void selFAC_DEVOLUCION::Agrega_Boton_Movimiento()
{
    QToolBar* barra = CONPROD;
    QAction* movimiento = Agrega_Boton(barra, QStringLiteral("Movimiento"), QStringLiteral("&2"));
    // Second of the toolbar, before the full return.
    if (QAction* completa = Boton_Barra(barra, QStringLiteral("Devolucion_Completa"))) {
        barra->removeAction(movimiento);
        barra->insertAction(completa, movimiento);
    }
    movimiento->setToolTip(QStringLiteral("Consulta detallada del movimiento"));
    movimiento->setIcon(Imagen_Catalogo(QStringLiteral("CUSTOM9")));
    // The picture stands for the caption, which only carries the Alt digit.
    if (QWidget* boton = barra->widgetForAction(movimiento)) boton->setAccessibleName(QStringLiteral("Movimiento"));
    connect(movimiento, &QAction::triggered, this, [this] { Movimientos_Devolucion(); });
}

bool selFAC_DEVOLUCION::Tecla_CONPROD(int& tecla, int shift)
{
    const QString letra = Traduce_Tecla_Alt(tecla, shift);
    QToolBar* barra = Barra_CONPROD(this);
    // The toolbar belongs to the goods' tab: elsewhere its keys press nothing.
    if (letra.isEmpty() || !barra || !barra->isVisibleTo(this)) return false;
    for (QAction* boton : barra->actions()) {
        if (boton->text() != QLatin1Char('&') + letra) continue;
        tecla = 0;
        if (boton->isEnabled()) boton->trigger();
        return true;
    }
    return false;
}
