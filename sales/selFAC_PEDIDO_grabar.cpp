// The order's own part of the save: a new order numbered by the database inside the save, and the
// reservation typed on the reservation tab written with the lines.
#include "sales/selFAC_PEDIDO.h"

#include "frame/Codigos.h"
#include "frame/Conexion.h"
#include "frame/Entradas.h"
#include "frame/Literales.h"
#include "frame/Sistema.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

bool selFAC_PEDIDO::CORR_Doc()
{
    // Drawn inside the save's transaction: an undone save gives the number back.
    const QString numero = Obtiene_Valor(QStringLiteral("Select FA_Correlativo(p_codigo_empresa => ") + Literal_Empresa()
                                         + QStringLiteral(", p_codigo_sucursal => ") + Literal_Sucursal()
                                         + QStringLiteral(", p_tipo_corr => 'P')"))
                               .trimmed();
    if (numero.isEmpty()) return false;
    NUMERO->setText(numero);
    return true;
}

bool selFAC_PEDIDO::Numera_Documento() { return CORR_Doc(); }

bool selFAC_PEDIDO::Graba_Propios()
{
    Reserva_Grabada = false;
    return Modo_Forma == 2 || Graba_Reserva();
}

selFAC_PEDIDO::Controles_Reserva selFAC_PEDIDO::Controles_Entrada() const
{
    // The entry's controls are the reservation tab's, found by their names.
    Controles_Reserva e;
    e.bodega = findChild<QComboBox*>(QStringLiteral("CODIGO_BODEGA"));
    e.ubica = findChild<QComboBox*>(QStringLiteral("CODIGO_UBICA"));
    e.producto = findChild<QComboBox*>(QStringLiteral("CODIGO_PRODUCTO"));
    e.um_solicitada = findChild<QComboBox*>(QStringLiteral("UM_SOLICITADA"));
    e.um = findChild<QLineEdit*>(QStringLiteral("CODIGO_UM"));
    e.cantidad = findChild<QLineEdit*>(QStringLiteral("RESERVA_UM"));
    return e;
}

bool selFAC_PEDIDO::Graba_Reserva()
{
    const Controles_Reserva e = Controles_Entrada();
    if (!e.bodega || !e.ubica || !e.producto || !e.um_solicitada || !e.um || !e.cantidad) return true;
    if (e.bodega->currentText().trimmed().isEmpty() && e.ubica->currentText().trimmed().isEmpty() && e.um->text().trimmed().isEmpty()
        && e.cantidad->text().trimmed().isEmpty())
        return true;
    const int pestana = Pestana_Reserva();
    QString mensaje;
    if (Valida_Requerido(e.bodega, Pestanas, pestana, false, mensaje, false)
        || Valida_Requerido(e.ubica, Pestanas, pestana, false, mensaje, true)
        || Valida_Requerido(e.producto, Pestanas, pestana, false, mensaje, false)
        || Valida_Requerido(e.um_solicitada, Pestanas, pestana, false, mensaje, false)
        || Valida_Requerido(e.um, Pestanas, pestana, false, mensaje, false)
        || Valida_Requerido(e.cantidad, Pestanas, pestana, false, mensaje, false))
        return false;
    const QString producto = Extrae_Codigo(e.producto).trimmed();
    const QString um = e.um->text().trimmed();
    // The product is chosen again on the reservation tab once the order is read back.
    Asigna_Tag(e.producto, producto);
    if (!Existen_Registros(QStringLiteral("Select 1 From IN_PRODUCTO_UM Where CODIGO_EMPRESA = ") + Literal_Empresa()
                           + QStringLiteral(" And CODIGO_PRODUCTO = ") + Convierte_Texto_SQL(producto)
                           + QStringLiteral(" And CODIGO_UM = ") + Convierte_Texto_SQL(um))) {
        Muestra_Error(QStringLiteral("La unidad de medida que ha definido no existe"));
        Muestra_Tab(pestana);
        e.um->setFocus();
        return false;
    }
    // The reservation serves the order's line of the product in the unit it was ordered in.
    const QString um_linea = e.um_solicitada->currentIndex() < 0 ? QString() : Extrae_Codigo(e.um_solicitada).trimmed();
    QStringList p;
    for (const auto& [columna, literal] : Llave_Documento()) p << QStringLiteral("p_") + columna.toLower() + QStringLiteral(" => ") + literal;
    p << QStringLiteral("p_codigo_bodega => ") + Convierte_Texto_SQL(Extrae_Codigo(e.bodega).trimmed())
      << QStringLiteral("p_codigo_ubica => ") + Convierte_Texto_SQL(Extrae_Codigo(e.ubica).trimmed())
      << QStringLiteral("p_codigo_producto => ") + Convierte_Texto_SQL(producto)
      << QStringLiteral("p_codigo_um => ") + Convierte_Texto_SQL(um)
      << QStringLiteral("p_reserva_um => ") + Convierte_Numero_SQL(e.cantidad->text())
      << QStringLiteral("p_um_linea => ") + Convierte_Texto_SQL(um_linea);
    if (!Ejecuta_SQL(QStringLiteral("Select FA_Graba_Reserva(") + p.join(QStringLiteral(", ")) + QLatin1Char(')'))) return false;
    Reserva_Grabada = true;
    return true;
}
