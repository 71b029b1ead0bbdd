// Showing a transaction of the list: the header from the list's row and the store database, then
// the data of the tab in view; the lines of the transaction into the goods grid.
#include "pos/sale/selPV_FACTURA.h"

#include "frame/Codigos.h"
#include "frame/Conexion.h"
#include "frame/Entradas.h"
#include "frame/Grid.h"
#include "frame/Inicio.h"
#include "frame/Listas.h"
#include "frame/Literales.h"
#include "frame/Manejo_grid.h"
#include "frame/PiezasDocumento.h"
#include "frame/Sistema.h"
#include "pos/sale/selPV_FACTURA_privado.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

const QString Formato_Monto = QStringLiteral("###,###,###,###,##0.00");
const QString Formato_Tasa = QStringLiteral("###,##0.0000000");
const QString Formato_Porcentaje = QStringLiteral("##0.000");

// Columns of the goods grid.
enum { Col_Cantidad = 1, Col_Producto = 3, Col_Precio_Iva = 5, Col_Pendiente = 7, Col_Precio = 8, Col_Precio_Neto = 10, Col_Stock = 16,
       Col_Reservado = 17, Col_Graba = 19 };

}  // namespace

void selPV_FACTURA::Agrega_Condicion(const QString& alias)
{
    Agrega_SQL(QStringLiteral(" Where ") + alias + QStringLiteral("CODIGO_EMPRESA    = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And ") + alias + QStringLiteral("CODIGO_SUCURSAL   = ") + Literal_Sucursal());
    Agrega_SQL(QStringLiteral("   And ") + alias + QStringLiteral("SECUENCIA_INGRESO = ") + Convierte_Numero_SQL(SECUENCIA_INGRESO->text().trimmed()));
}

void selPV_FACTURA::Registros_ItemClick(ItemLista* item)
{
    if (Registros->Total_Filas() == 0 || !item) {
        if (Registros->Total_Filas() == 0) Limpiar();
        return;
    }
    DESCUENTO_CLIENTE->setReadOnly(true);
    const QString numero = ListaRegistros::Celda(item, 1).trimmed();
    if (!SECUENCIA_INGRESO->text().trimmed().isEmpty() && SECUENCIA_INGRESO->text().trimmed() != numero) Producto_Actual.clear();
    if (Modo_Forma != 1) SECUENCIA_INGRESO->setText(numero);
    const QDate fecha = QDate::fromString(ListaRegistros::Celda(item, 3).trimmed().left(10), Formato_Qt_Fecha());
    if (fecha.isValid()) FECHA_FACTURA->setDate(fecha);
    Asigna_Tag_Control(NIT_CLIENTE, QString());
    NIT_CLIENTE->setText(ListaRegistros::Celda(item, 4).trimmed());
    CODIGO_VENDEDOR->setText(Codigo_Item(ListaRegistros::Celda(item, 6)));
    const QString estado = ListaRegistros::Celda(item, 7).trimmed();
    if (Modo_Forma == 1) ESTADO_FACTURA->setCurrentIndex(0);
    else Selecciona_Combo(ESTADO_FACTURA, estado.left(1), true);
    FECHA_CREACION->setText(ListaRegistros::Celda(item, 8).trimmed());
    USUARIO_CREACION->setText(ListaRegistros::Celda(item, 9).trimmed());
    Selecciona_Codigo(Monedas->CODIGO_MONEDA, ListaRegistros::Celda(item, 10).trimmed());
    MONTO_TOTAL->setText(ListaRegistros::Celda(item, 11).trimmed());
    LeerDatos();
    if (Modo_Forma != 4 && !estado.startsWith(QLatin1Char('P'))) {
        Muestra_Aviso(QStringLiteral("Se detectó que esta transacción no está disponible para darle mantenimiento, solo puede consultar el registro"));
        Modo_Forma = 4;
    }
    Set_mantenimiento();
}

void selPV_FACTURA::LeerDatos()
{
    Leyendo_Datos = true;
    static const char* const columnas[] = {
        "DESCUENTO_CLIENTE", "DESCUENTO_DISPOSITIVO", "DESCUENTO_TRANSACCION", "USUARIO_CANCELO", "to_char(FECHA_CANCELO, 'YYYY-MM-DD')", "VALOR_MOTIVO",
        "OBS_CANCELACION", "TASA_MONEDA_BASE", "MONTO_BRUTO", "MONTO_DESCUENTO_P", "MONTO_DESCUENTO_C", "MONTO_NETO", "MONTO_IVA",
        "TASA_CLIENTE", "TASA_DOLAR", "CAST(Round(TASA_MONEDA_BASE / NULLIF(TASA_CLIENTE, 0), 7) AS numeric(20,7))",
        "CAST(Round(TASA_MONEDA_BASE / NULLIF(TASA_DOLAR, 0), 7) AS numeric(20,7))", "MONTO_EFECTIVO", "MONTO_CHEQUE", "MONTO_TC",
        "MONTO_OTROS", "PORCENTAJE_IVA", "MONTO_DEVOLUCION"};
    Agrega_SQL(QStringLiteral("Select CODIGO_NIVEL_PRECIO"));
    for (const char* c : columnas) Agrega_SQL(QStringLiteral("     , ") + QLatin1String(c));
    Agrega_SQL(QStringLiteral("  From PV_FACTURA_ENC"));
    Agrega_Condicion();
    QStringList v;
    if (Abre_Consulta(QString()))
        for (int i = 1; i <= Resultado_BD.Total_Campos(); ++i) v << Resultado_BD.Texto(i);
    if (v.size() >= 24) {
        auto monto = [](const QString& t) { return Formatea_Texto_Numero(t.trimmed(), Formato_Monto); };
        auto tasa = [](const QString& t) { return t.trimmed().isEmpty() ? QString() : Formatea_Texto_Numero(t.trimmed(), Formato_Tasa); };
        Selecciona_Codigo(CODIGO_NIVEL_PRECIO, v[0].trimmed());
        DESCUENTO_CLIENTE->setText(Formatea_Texto_Numero(v[1].trimmed(), Formato_Porcentaje));
        DESCUENTO_DISPOSITIVO->setText(Formatea_Texto_Numero(v[2].trimmed(), Formato_Porcentaje));
        DESCUENTO_TRANSACCION->setText(Formatea_Texto_Numero(v[3].trimmed(), Formato_Porcentaje));
        USUARIO_CANCELO->setText(v[4].trimmed());
        const QDate cancelo = QDate::fromString(v[5].trimmed(), Qt::ISODate);
        FECHA_CANCELO->setText(cancelo.isValid() ? Formatea_Fecha_Usuario(cancelo) : QString());
        VALOR_MOTIVO->setText(v[6].trimmed());
        OBS_CANCELACION->setText(v[7]);
        Monedas->TASA_MONEDA_BASE->setText(tasa(v[8]));
        for (int k = 0; k < 5; ++k) Monedas->montos[0][k]->setText(monto(v[9 + k]));
        Monedas->TASA_CLIENTE->setText(tasa(v[14]));
        Monedas->TASA_DOLAR->setText(tasa(v[15]));
        Monedas->TASA_MC->setText(tasa(v[16]));
        Monedas->TASA_MD->setText(tasa(v[17]));
        frmINTEGRACION->MONTO_EFECTIVO->setText(monto(v[18]));
        frmINTEGRACION->MONTO_CHEQUE->setText(monto(v[19]));
        frmINTEGRACION->MONTO_TC->setText(monto(v[20]));
        frmINTEGRACION->MONTO_OTROS->setText(monto(v[21]));
        const QString iva = Texto_Porcentaje(v[22]);
        for (QLabel* lbl : Monedas->PORCENTAJE_IVA) lbl->setText(iva);
        frmINTEGRACION->MONTO_DEVOLUCION->setText(monto(v[23]));
    }
    const QString motivo = VALOR_MOTIVO->text().trimmed();
    if (!motivo.isEmpty())
        VALOR_MOTIVO->setText(motivo + QStringLiteral(": ")
                              + Obtiene_Valor(QStringLiteral("Select DESCRIPCION_MOTIVO From PV_MOTIVO Where CODIGO_EMPRESA = ") + Literal_Empresa()
                                              + QStringLiteral(" And TIPO_MOTIVO = 'ANFAC' And VALOR_MOTIVO = ") + Convierte_Texto_SQL(motivo)));
    Leyendo_Datos = false;
    Calcula_Pagos();
    Leida_Tab0 = Leida_Tab1 = Leida_Tab2 = Leida_Tab5 = Leida_Tab6 = Leida_Tab8 = false;
    FAC_FACTURA_PV_Click();
}

void selPV_FACTURA::Lee_Detalles()
{
    DETALLE->Asigna_MaxRows(0);
    CODIGO_PRODUCTO->clear();
    CODIGO_PRODUCTO->addItem(QString());
    static const char* const columnas[] = {
        "Rtrim(M.CODIGO_UM)", "Rtrim(M.CODIGO_PRODUCTO)", "P.DESCRIPCION_PRODUCTO", "M.PRECIO_UM_IVA", "M.VALOR_TOTAL",
        "M.CANTIDAD_ST - M.RESERVA_ST", "M.PRECIO_UM", "M.DESCUENTO_PRODUCTO", "M.PRECIO_UM_NETO", "M.VALOR_BRUTO", "M.VALOR_DESCUENTO_P",
        "M.VALOR_DESCUENTO_C", "M.VALOR_NETO", "M.VALOR_IVA", "M.CANTIDAD_ST", "M.RESERVA_ST", "M.CORR_INGRESO", "P.DECIMALES_CANTIDAD",
        "P.DECIMALES_PRECIO"};
    Agrega_SQL(QStringLiteral("Select M.CANTIDAD_UM"));
    for (const char* c : columnas) Agrega_SQL(QStringLiteral("     , ") + QLatin1String(c));
    Agrega_SQL(QStringLiteral("  From PV_FACTURA_DET   M"));
    Agrega_SQL(QStringLiteral("     , PV_PRODUCTO      P"));
    Agrega_Condicion(QStringLiteral("M."));
    Agrega_SQL(QStringLiteral("   And P.CODIGO_EMPRESA    = M.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And P.CODIGO_PRODUCTO   = M.CODIGO_PRODUCTO"));
    Agrega_SQL(QStringLiteral(" Order By M.CORR_INGRESO"));
    for (const QStringList& campos : Lee_Filas(QString())) {
        if (campos.size() < 20) continue;
        Agrega_Fila(DETALLE, false);
        const int fila = DETALLE->MaxRows();
        const int en_cantidad = campos[18].trimmed().toInt(), en_precio = campos[19].trimmed().toInt();
        for (int c = 1; c <= 18; ++c) {
            DETALLE->Cambia_Formato(Bloque::Celda(c, fila), [c, en_cantidad, en_precio](Formato_Celda& f) {
                f.separador_miles = true;
                if (c == Col_Cantidad || c == Col_Pendiente || c == Col_Stock || c == Col_Reservado) f.decimales = en_cantidad;
                else if (c == Col_Precio_Iva || c == Col_Precio || c == Col_Precio_Neto) f.decimales = en_precio;
            });
            DETALLE->Asigna_Texto(c, fila, campos[c - 1]);
        }
        DETALLE->Asigna_Texto(Col_Graba, fila, QString());
        const QString producto = campos[Col_Producto - 1].trimmed();
        if (Busca_Codigo(CODIGO_PRODUCTO, producto) < 0) CODIGO_PRODUCTO->addItem(producto + QStringLiteral(": ") + campos[3]);
    }
    if (FAC_FACTURA_PV->currentIndex() != 6) CODIGO_PRODUCTO->setCurrentIndex(0);
}
