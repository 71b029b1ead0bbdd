// The order's own part of the save: the reservation typed on the reservation tab written with the
// lines.
#include "sales/selFAC_PEDIDO.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Sistema.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

bool selFAC_PEDIDO::Graba_Propios()
{
    Reserva_Grabada = false;
    return Modo_Forma == 2 || Graba_Reserva();
}

bool selFAC_PEDIDO::Graba_Reserva()
{
    const Reserva_Pedido r = Entrada_Reserva();
    if (!r.Presente()) return true;
    const int pestana = Pestana_Reserva();
    QString mensaje;
    if (Valida_Requerido(CODIGO_BODEGA, Pestanas, pestana, false, mensaje, false)
        || Valida_Requerido(CODIGO_UBICA, Pestanas, pestana, false, mensaje, true)
        || Valida_Requerido(CODIGO_PRODUCTO, Pestanas, pestana, false, mensaje, false)
        || Valida_Requerido(UM_SOLICITADA, Pestanas, pestana, false, mensaje, false)
        || Valida_Requerido(CODIGO_UM, Pestanas, pestana, false, mensaje, false)
        || Valida_Requerido(RESERVA_UM, Pestanas, pestana, false, mensaje, false))
        return false;
    // The product is chosen again on the reservation tab once the order is read back.
    Asigna_Tag(CODIGO_PRODUCTO, r.producto);
    if (!Existen_Registros(QStringLiteral("Select 1 From IN_PRODUCTO_UM Where CODIGO_EMPRESA = ") + Literal_Empresa()
                           + QStringLiteral(" And CODIGO_PRODUCTO = ") + Convierte_Texto_SQL(r.producto)
                           + QStringLiteral(" And CODIGO_UM = ") + Convierte_Texto_SQL(r.um))) {
        Muestra_Error(QStringLiteral("La unidad de medida que ha definido no existe"));
        Muestra_Tab(pestana);
        CODIGO_UM->setFocus();
        return false;
    }
    // The reservation serves the order's line of the product in the unit it was ordered in.
    QStringList p;
    for (const auto& [columna, literal] : Llave_Documento()) p << QStringLiteral("p_") + columna.toLower() + QStringLiteral(" => ") + literal;
    p << QStringLiteral("p_codigo_bodega => ") + Convierte_Texto_SQL(r.bodega)
      << QStringLiteral("p_codigo_ubica => ") + Convierte_Texto_SQL(r.ubicacion)
      << QStringLiteral("p_codigo_producto => ") + Convierte_Texto_SQL(r.producto)
      << QStringLiteral("p_codigo_um => ") + Convierte_Texto_SQL(r.um)
      << QStringLiteral("p_reserva_um => ") + Convierte_Numero_SQL(r.cantidad)
      << QStringLiteral("p_um_linea => ") + Convierte_Texto_SQL(r.um_linea);
    if (!Ejecuta_SQL(QStringLiteral("Select FA_Graba_Reserva(") + p.join(QStringLiteral(", ")) + QLatin1Char(')'))) return false;
    Reserva_Grabada = true;
    return true;
}
