// Invoicing the shown order under the series chosen above the list, printing and reprinting an
// invoice in its series' template, the report of a series' transactions, and the annulment of an
// invoice. The store database does the invoicing and the annulment, each in one transaction of
// its own; the screen checks what it can first and says what the database refused.
#include "pos/sale/selPV_FACTURA.h"

#include "documents/PiezasDocumento.h"
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/VentanaPrincipal.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "pos/sale/parMOTIVO_PV.h"
#include "pos/sale/parPWD_PV.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

QString Sucursal() { return Sucursal_Actual().trimmed(); }

}  // namespace

void selPV_FACTURA::Conecta_Facturacion()
{
    // The number typed for a manual series: a whole number without sign, selected whole on entry.
    Opciones_Numero numero;
    numero.es_largo = true;
    numero.conserva_vacio = true;
    Configura_Numero(NUM_FACTURA, numero);
    NUM_FACTURA->setAlignment(Qt::AlignRight);
    Conecta_Devolucion();
}

void selPV_FACTURA::Relee_Lista()
{
    if (!Compara_Columnas(Registros)) Datos_seleccion();
    Condicion_Forma = Cond_seleccion();
    QSignalBlocker bloqueo(Registros);
    Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
}

QString selPV_FACTURA::Formato_Serie() { return Formato_Serie_Documento(QStringLiteral("PV_SERIE"), Literal_Sucursal(), Codigo_Serie_Elegida(SERIE)); }

void selPV_FACTURA::Genera_Factura()
{
    const QString secuencia = SECUENCIA_INGRESO->text().trimmed();
    QString serie;
    if (!Valida_Serie_Factura(NUM_FACTURA, SERIE, serie)) return;
    // The list offers series the till no longer numbers, for their invoices; a sale takes a till's.
    if (!Valida_Serie_Numera(SERIE, Empresa_Actual(), Sucursal(), serie, QLatin1Char('V'))) return;
    if (!Reserva_Mercaderia()) {
        Muestra_Error(QStringLiteral("No se permite dejar productos reservados parcialmente. POR FAVOR COMPLETE LA RESERVA O CAMBIE LA CANTIDAD "
                                     "PEDIDA PARA PODER GENERAR LA FACTURA"));
        return;
    }
    if (Formato_Serie().isEmpty()) return;
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de generar la factura correspondiente?"), false) != Boton_Si) return;
    const QString tecleado = NUM_FACTURA->text().trimmed();
    const QString punto = Punto_Venta_Actual();
    // The database numbers, posts and checks the payments in one transaction; its refusal is shown
    // by the frame before the screen's own message.
    const bool hecha = Abre_Consulta_Parametros(QStringLiteral("Select PV_Facturacion($1, $2, $3, $4::numeric, $5, $6)"),
                                                {Empresa_Actual().trimmed(), Sucursal(), punto,
                                                 secuencia, serie, tecleado.isEmpty() ? QVariant() : QVariant(tecleado)});
    const QString numero = hecha ? Formatea_Campo(1) : QString();
    Resultado_BD().Limpia();
    if (!hecha || numero.trimmed().isEmpty()) {
        Muestra_Error(QStringLiteral("No se pudo generar la factura del correlativo: ") + secuencia);
        return;
    }
    Muestra_Aviso(QStringLiteral("Se generó correctamente la factura: ") + numero);
    NUM_FACTURA->clear();
    if (!Formato_Factura(QStringLiteral("I")))
        Muestra_Error(QStringLiteral("La factura ") + numero
                      + QStringLiteral(" quedó generada, pero NO SE PUDO IMPRIMIR. Corrija el problema y reimprímala desde la lista."));
    Relee_Lista();
    Opciones_ButtonClick(QStringLiteral("Agregar"));
}

bool selPV_FACTURA::Formato_Factura(const QString& destino)
{
    // The payments as the invoice shows them, each amount with two decimals.
    auto pieza = [](const char* columna, const char* rotulo) {
        return QStringLiteral("Case When %1 > 0 Then '%2' || round(%1, 2) || ' ' Else '' End").arg(QLatin1String(columna), QLatin1String(rotulo));
    };
    Agrega_SQL(QStringLiteral("Select ") + pieza("MONTO_EFECTIVO", "EF:"));
    Agrega_SQL(QStringLiteral("    || ") + pieza("MONTO_CHEQUE", "CH:"));
    Agrega_SQL(QStringLiteral("    || ") + pieza("MONTO_TC", "TC:"));
    Agrega_SQL(QStringLiteral("    || ") + pieza("MONTO_DEVOLUCION", "MERC:"));
    Agrega_SQL(QStringLiteral("     , MONTO_OTROS"));
    Agrega_SQL(QStringLiteral("  From PV_FACTURA_ENC"));
    Agrega_Condicion();
    Agrega_SQL(QStringLiteral("   And ESTADO_FACTURA   <> 'P'"));
    if (!Abre_Consulta(QString())) {
        Muestra_Error(QStringLiteral("Se detectó que la factura esta PENDIENTE por lo que no podrá emitir la impresión o reimpresión del "
                                     "documento."));
        return false;
    }
    QString pagos = Resultado_BD().Texto(1);
    const bool otros = Resultado_BD().Texto(2).trimmed().toDouble() > 0;
    Resultado_BD().Limpia();
    if (otros) {
        Agrega_SQL(QStringLiteral("Select Upper(O.DESCRIPCION_CORTA_TIPO_PAGO)"));
        Agrega_SQL(QStringLiteral("     , round(Sum(F.MONTO_OTRO), 2)::text"));
        Agrega_SQL(QStringLiteral("  From PV_FACTURA_OTROS  F"));
        Agrega_SQL(QStringLiteral("     , PV_OTRO_TIPO_PAGO O"));
        Agrega_Condicion(QStringLiteral("F."));
        Agrega_SQL(QStringLiteral("   And F.CODIGO_EMPRESA    = O.CODIGO_EMPRESA"));
        Agrega_SQL(QStringLiteral("   And F.CODIGO_TIPO_PAGO  = O.CODIGO_TIPO_PAGO"));
        Agrega_SQL(QStringLiteral(" Group By Upper(O.DESCRIPCION_CORTA_TIPO_PAGO)"));
        Agrega_SQL(QStringLiteral(" Order By 1"));
        for (const QStringList& f : Lee_Filas(QString()))
            pagos += f.value(0).trimmed() + QLatin1Char(':') + f.value(1).trimmed() + QLatin1Char(' ');
    }
    const QString formato = Formato_Serie();
    if (formato.isEmpty()) return false;
    if (!Ejecuta_Parametros(QStringLiteral("Select PV_Imprime_Factura($1, $2, $3::numeric)"),
                            {Empresa_Actual().trimmed(), Sucursal(), SECUENCIA_INGRESO->text().trimmed()}))
        return false;
    Dimensiona_Parametros(4);
    Parametros_Reporte[0] = QStringLiteral("_empresa=") + Literal_Empresa();
    Parametros_Reporte[1] = QStringLiteral("_sucursal=") + Literal_Sucursal();
    Parametros_Reporte[2] = QStringLiteral("_secuencia=") + Convierte_Numero_SQL(SECUENCIA_INGRESO->text().trimmed());
    // Nothing after "=" is the report's Null.
    Parametros_Reporte[3] = QStringLiteral("_pagos=") + (pagos.isEmpty() ? QString() : Convierte_Texto_SQL(pagos));
    return Ejecuta_Reporte(formato, QString(), QStringLiteral("Factura legal"), destino, QString(), QStringLiteral("V"));
}

void selPV_FACTURA::Reporte_Transacciones()
{
    Dimensiona_Parametros(3);
    Parametros_Reporte[0] = QStringLiteral("_empresa=") + Literal_Empresa();
    Parametros_Reporte[1] = QStringLiteral("_sucursal=") + Literal_Sucursal();
    Parametros_Reporte[2] = QStringLiteral("_serie=") + Convierte_Texto_SQL(Codigo_Serie_Elegida(SERIE));
    Ejecuta_Reporte(QStringLiteral("PV_SAT_Transaccion"), QString(), QStringLiteral("Transacciones del punto de venta"), QStringLiteral("P"),
                    QString(), QStringLiteral("V"));
}

void selPV_FACTURA::Anula_Doc()
{
    const QString secuencia = SECUENCIA_INGRESO->text().trimmed();
    const ItemLista* item = Registros->Seleccionado();
    const QString numero = item ? ListaRegistros::Celda(item, 2).trimmed() : QString();
    // The annulment takes the one-time authorisation of the code the dialog accepted, never the code.
    QString autorizacion;
    if (Existen_Registros(QStringLiteral("Select 1 Where PV_PIDE_CODIGO_ANULACION()"))) {
        if (!Autoriza_PV(2, this, nullptr, &autorizacion)) return;
    } else if (Muestra_Confirmacion(QStringLiteral("Está seguro de anular la factura: ") + numero
                                        + QStringLiteral("?  Esta operación NO TIENE REVERSION."),
                                    false)
               != Boton_Si) {
        return;
    }
    QString motivo, comentario;
    const bool elegido = Pide_Motivo_PV(QStringLiteral("ANFAC"), true, this, motivo, comentario);
    if (!Compara_Columnas(Registros)) Datos_seleccion();
    if (!elegido) return;
    const bool hecha = Abre_Consulta_Parametros(
        QStringLiteral("Select PV_Anula_Factura($1, $2, $3::numeric, $4, $5, $6)"),
        {Empresa_Actual().trimmed(), Sucursal(), secuencia, autorizacion.isEmpty() ? QVariant() : QVariant(autorizacion), motivo,
         comentario.trimmed().isEmpty() ? QVariant() : QVariant(comentario)});
    Resultado_BD().Limpia();
    // A refusal has been shown by the frame; the invoice is as it was.
    if (!hecha) return;
    Relee_Lista();
    Consulta_Registro();
    if (Anulado->isChecked()) {
        Selecciona_Item(Registros, secuencia, 0, true, QString());
        Registros_ItemClick(Registros->Seleccionado());
    }
}
