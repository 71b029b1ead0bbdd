// Showing a transaction of the list: the header from the list's row and the store database, then
// the data of the tab in view; the lines of the transaction into the goods grid.
#include "pos/sale/selPV_FACTURA.h"

#include "documents/PiezasDocumento.h"
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "pos/FUN_PV_PRODUCTO.h"
#include "pos/sale/selPV_FACTURA_privado.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

// The amounts show two decimals and the percentages three; the rates show seven, as many as
// LeerDatos asks the database to round its computed rates to.
const QString Formato_Monto = QStringLiteral("###,###,###,###,##0.00");
const QString Formato_Tasa = QStringLiteral("###,##0.0000000");
const QString Formato_Porcentaje = QStringLiteral("##0.000");

// Columns of the goods grid.
enum { Col_Cantidad = 1, Col_Producto = 3, Col_Precio_Iva = 5, Col_Pendiente = 7, Col_Precio = 8, Col_Precio_Neto = 10, Col_Stock = 16,
       Col_Reservado = 17, Col_Graba = 19, Col_UM = 2 };

}  // namespace

// Appends the key of the transaction on screen to the statement being built, so Select and From
// must already be there and a caller adds its own conditions afterwards as further And lines. The
// alias carries its own dot, as in "M.".
void selPV_FACTURA::Agrega_Condicion(const QString& alias)
{
    Agrega_SQL(QStringLiteral(" Where ") + alias + QStringLiteral("CODIGO_EMPRESA    = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And ") + alias + QStringLiteral("CODIGO_SUCURSAL   = ") + Literal_Sucursal());
    Agrega_SQL(QStringLiteral("   And ") + alias + QStringLiteral("SECUENCIA_INGRESO = ") + Convierte_Numero_SQL(SECUENCIA_INGRESO->text().trimmed()));
}

// An empty list clears the form, while a null item with rows in the list leaves the screen as it
// stands. Otherwise the row fills the header first, LeerDatos completes it from the database, and
// the mode is settled last.
void selPV_FACTURA::Registros_ItemClick(ItemLista* item)
{
    if (Registros->Total_Filas() == 0 || !item) {
        if (Registros->Total_Filas() == 0) Limpiar();
        return;
    }
    DESCUENTO_CLIENTE->setReadOnly(true);
    Autorizacion_Cliente.clear();
    const QString numero = ListaRegistros::Celda(item, 1).trimmed();
    // Compared before the field takes the new number: choosing the same transaction again keeps
    // the current product, another one forgets it.
    if (!SECUENCIA_INGRESO->text().trimmed().isEmpty() && SECUENCIA_INGRESO->text().trimmed() != numero) Producto_Actual.clear();
    // In mode 1, a new order, the field keeps its own number although the rest of the row is
    // copied, and LeerDatos then reads by the number in the field.
    if (Modo_Forma != 1) SECUENCIA_INGRESO->setText(numero);
    // The first ten characters drop a time that may follow the date; text that gives no valid date
    // leaves the field's date untouched.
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
    // A state that does not begin with P drops the form to mode 4. This comes before
    // Set_mantenimiento so that it runs with the reduced mode; a form already in mode 4 gets no
    // notice.
    if (Modo_Forma != 4 && !estado.startsWith(QLatin1Char('P'))) {
        Muestra_Aviso(QStringLiteral("Se detectó que esta transacción no está disponible para darle mantenimiento, solo puede consultar el registro"));
        Modo_Forma = 4;
    }
    Set_mantenimiento();
}

// Reads one row by position: v[0] is the price level and v[1] to v[26] follow the order of the
// column array. A column inserted in the middle shifts each index after it, and the size check of
// 27 must grow with the array.
void selPV_FACTURA::LeerDatos()
{
    // While this is set, the change handler of the goods grid returns at once. It is lowered
    // before Calcula_Pagos and the tab's own loading, so a return added in between would leave
    // that handler silent.
    Leyendo_Datos = true;
    // The two computed rates divide the base rate by the client's and the dollar's rate: a base of
    // 7.5 and a client rate of 1.5 give 5.0000000. NULLIF turns a zero rate into a null result
    // instead of a division error.
    static const char* const columnas[] = {
        "DESCUENTO_CLIENTE", "DESCUENTO_DISPOSITIVO", "DESCUENTO_TRANSACCION", "USUARIO_CANCELO", "to_char(FECHA_CANCELO, 'YYYY-MM-DD')", "VALOR_MOTIVO",
        "OBS_CANCELACION", "TASA_MONEDA_BASE", "MONTO_BRUTO", "MONTO_DESCUENTO_P", "MONTO_DESCUENTO_C", "MONTO_NETO", "MONTO_IVA",
        "TASA_CLIENTE", "TASA_DOLAR", "CAST(Round(TASA_MONEDA_BASE / NULLIF(TASA_CLIENTE, 0), 7) AS numeric(20,7))",
        "CAST(Round(TASA_MONEDA_BASE / NULLIF(TASA_DOLAR, 0), 7) AS numeric(20,7))", "MONTO_EFECTIVO", "MONTO_CHEQUE", "MONTO_TC",
        "MONTO_OTROS", "PORCENTAJE_IVA", "MONTO_DEVOLUCION", "pv_cliente_generico(NIT_CLIENTE)::int", "NOMBRE_FACTURA", "DIRECCION_FACTURA"};
    Agrega_SQL(QStringLiteral("Select CODIGO_NIVEL_PRECIO"));
    for (const char* c : columnas) Agrega_SQL(QStringLiteral("     , ") + QLatin1String(c));
    Agrega_SQL(QStringLiteral("  From PV_FACTURA_ENC"));
    Agrega_Condicion();
    QStringList v;
    // A failed or empty query leaves v short, and the block that fills the fields is then skipped.
    if (Abre_Consulta(QString()))
        for (int i = 1; i <= Resultado_BD().Total_Campos(); ++i) v << Resultado_BD().Texto(i);
    if (v.size() >= 27) {
        auto monto = [](const QString& t) { return Formatea_Texto_Numero(t.trimmed(), Formato_Monto); };
        // An empty rate stays blank instead of going through the number format.
        auto tasa = [](const QString& t) { return t.trimmed().isEmpty() ? QString() : Formatea_Texto_Numero(t.trimmed(), Formato_Tasa); };
        Selecciona_Codigo(CODIGO_NIVEL_PRECIO, v[0].trimmed());
        DESCUENTO_CLIENTE->setText(Formatea_Texto_Numero(v[1].trimmed(), Formato_Porcentaje));
        DESCUENTO_DISPOSITIVO->setText(Formatea_Texto_Numero(v[2].trimmed(), Formato_Porcentaje));
        DESCUENTO_TRANSACCION->setText(Formatea_Texto_Numero(v[3].trimmed(), Formato_Porcentaje));
        USUARIO_CANCELO->setText(v[4].trimmed());
        // The query writes the date as YYYY-MM-DD, so parsing does not depend on the user's
        // format; a transaction with no cancellation date gives an invalid date and a blank field.
        const QDate cancelo = QDate::fromString(v[5].trimmed(), Qt::ISODate);
        FECHA_CANCELO->setText(cancelo.isValid() ? Formatea_Fecha_Usuario(cancelo) : QString());
        VALOR_MOTIVO->setText(v[6].trimmed());
        OBS_CANCELACION->setText(v[7]);
        Monedas->TASA_MONEDA_BASE->setText(tasa(v[8]));
        // v[9] to v[13] are gross, the two discounts, net and tax, and go in that order to the
        // first row of amounts.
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
        // The walk-in client's row keeps its own name: a walk-in sale shows the name and address it
        // was saved with, and saving it again keeps them.
        if (v[24].trimmed() == QLatin1String("1") && !v[25].isEmpty()) {
            NOMBRE_FACTURA->setText(v[25]);
            DIRECCION_FACTURA->setText(v[26]);
        }
    }
    // The reason's code is replaced by "code: description", so from here on the field no longer
    // holds the bare code.
    const QString motivo = VALOR_MOTIVO->text().trimmed();
    if (!motivo.isEmpty())
        VALOR_MOTIVO->setText(motivo + QStringLiteral(": ")
                              + Obtiene_Valor(QStringLiteral("Select DESCRIPCION_MOTIVO From PV_MOTIVO Where CODIGO_EMPRESA = ") + Literal_Empresa()
                                              + QStringLiteral(" And TIPO_MOTIVO = 'ANFAC' And VALOR_MOTIVO = ") + Convierte_Texto_SQL(motivo)));
    Leyendo_Datos = false;
    Calcula_Pagos();
    // Lowered before the tab is loaded, so that what the tabs read for the previous transaction no
    // longer counts as read.
    Leida_Tab0 = Leida_Tab1 = Leida_Tab2 = Leida_Tab5 = Leida_Tab6 = Leida_Tab8 = false;
    FAC_FACTURA_PV_Click();
}

// Rebuilds the goods grid and the reservation tab's product list from the same rows, so both show
// the lines as stored.
void selPV_FACTURA::Lee_Detalles()
{
    DETALLE->Asigna_MaxRows(0);
    // Toma_Linea remembers here the entry it last put in the grid; once the rows are read again
    // that memory no longer belongs to them.
    sumada_.Olvida();
    // Filling the list chooses no product.
    const QSignalBlocker bloqueo(CODIGO_PRODUCTO);
    CODIGO_PRODUCTO->clear();
    // The blank first entry stands for no product, and index 0 goes back to it below.
    CODIGO_PRODUCTO->addItem(QString());
    // With CANTIDAD_UM in front, the first 18 fields match grid columns 1 to 18, so column c takes
    // campos[c - 1]. The last two, campos[18] and campos[19], are the product's decimals and are
    // not shown.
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
            // The format is set cell by cell because neighbouring rows may hold products with
            // different decimals.
            DETALLE->Cambia_Formato(Bloque::Celda(c, fila), [c, en_cantidad, en_precio](Formato_Celda& f) {
                f.separador_miles = true;
                if (c == Col_Cantidad || c == Col_Pendiente || c == Col_Stock || c == Col_Reservado) f.decimales = en_cantidad;
                else if (c == Col_Precio_Iva || c == Col_Precio || c == Col_Precio_Neto) f.decimales = en_precio;
            });
            DETALLE->Asigna_Texto(c, fila, campos[c - 1]);
        }
        // The other methods put "*" here on a row they change; a row just read starts without it,
        // and it is cleared after the other cells are written.
        DETALLE->Asigna_Texto(Col_Graba, fila, QString());
        // A product ordered in two units has two lines in the grid but one entry in the list.
        const QString producto = campos[Col_Producto - 1].trimmed();
        if (Busca_Codigo(CODIGO_PRODUCTO, producto) < 0) CODIGO_PRODUCTO->addItem(producto + QStringLiteral(": ") + campos[3]);
    }
    // On the reservation tab the choice is left to the caller, as Vuelve_A_Reserva selects its
    // product itself. Elsewhere the click method is called by hand because the list's signals are
    // still blocked.
    if (FAC_FACTURA_PV->currentIndex() != 6) {
        CODIGO_PRODUCTO->setCurrentIndex(0);
        CODIGO_PRODUCTO_Click();
    }
}

// ---------------------------------------------------------------------------------------------
// The reservation tab

void selPV_FACTURA::CODIGO_BODEGA_Click()
{
    // No selection counts as no warehouse, and the location list then stays empty.
    const QString bodega = CODIGO_BODEGA->currentIndex() < 0 ? QString() : Codigo_Item(CODIGO_BODEGA->currentText());
    const QSignalBlocker bloqueo(CODIGO_UBICA);
    CODIGO_UBICA->clear();
    if (bodega.isEmpty()) return;
    for (const QStringList& f : Lee_Filas(QStringLiteral("Select CODIGO_UBICA, DESCRIPCION_UBICA From PV_UBICACION Where CODIGO_EMPRESA = ")
                                          + Literal_Empresa() + QStringLiteral(" And CODIGO_BODEGA = ") + Convierte_Texto_SQL(bodega)))
        CODIGO_UBICA->addItem(f.value(0).trimmed() + QStringLiteral(": ") + f.value(1));
    // The first location is proposed; -1 leaves none chosen when the warehouse has no locations.
    CODIGO_UBICA->setCurrentIndex(CODIGO_UBICA->count() > 0 ? 0 : -1);
}

// Rebuilds the reservation tab for the chosen product: it empties the old data, loads the units
// ordered, then the reservations. With no product it stops after the emptying. It is also called
// directly when the index does not change and no signal would come.
void selPV_FACTURA::CODIGO_PRODUCTO_Click()
{
    for (auto& fila : d->cantidades)
        for (QLabel* lbl : fila) lbl->clear();
    CODIGO_UM->clear();
    RESERVA_UM->clear();
    const QString producto = CODIGO_PRODUCTO->currentIndex() < 0 ? QString() : Codigo_Item(CODIGO_PRODUCTO->currentText());
    const int decimales = Decimales_Producto_PV(producto, QStringLiteral("C")).toInt();
    // Ten whole digits, and the point with the product's decimals.
    RESERVA_UM->setMaxLength(16 - (decimales == 0 ? 1 : 0) - (5 - decimales));
    // The number entry of RESERVA_UM reads its decimals from this tag, and takes 5 when the tag is
    // empty.
    Asigna_Tag_Control(RESERVA_UM, QString::number(decimales));
    {
        const QSignalBlocker bloqueo(UM_SOLICITADA);
        UM_SOLICITADA->clear();
        if (!producto.isEmpty()) {
            Agrega_SQL(QStringLiteral("Select Rtrim(CODIGO_UM) From PV_FACTURA_DET"));
            Agrega_Condicion();
            Agrega_SQL(QStringLiteral("   And CODIGO_PRODUCTO   = ") + Convierte_Texto_SQL(producto));
            for (const QStringList& f : Lee_Filas(QString())) UM_SOLICITADA->addItem(f.value(0));
        }
        // Adding the first item to an empty combo box already selects it. Going back to -1 while
        // signals are blocked makes the selection of index 0 below a real change, so its signal
        // goes out once, with the list complete.
        UM_SOLICITADA->setCurrentIndex(-1);
    }
    if (UM_SOLICITADA->count() > 0) UM_SOLICITADA->setCurrentIndex(0);
    RESERVA->Asigna_MaxRows(0);
    // This list runs parallel to the rows of RESERVA: grid row n belongs to entry n - 1, which
    // Elimina_Reserva relies on. Both must be emptied, filled and shortened together.
    Lineas_Reserva.clear();
    if (producto.isEmpty()) return;
    // The warehouse is joined as "code: description" because Elimina_Reserva takes the code back
    // out of that cell.
    Agrega_SQL(QStringLiteral("Select Rtrim(R.CODIGO_BODEGA) || ': ' || B.DESCRIPCION_BODEGA, R.CODIGO_UBICA, Rtrim(R.CODIGO_UM), R.RESERVA_UM,"
                              " R.RESERVA_ST, Rtrim(R.UM_LINEA)"));
    Agrega_SQL(QStringLiteral("  From PV_FACTURA_RESERVA R, PV_BODEGA B"));
    Agrega_Condicion(QStringLiteral("R."));
    Agrega_SQL(QStringLiteral("   And R.CODIGO_PRODUCTO   = ") + Convierte_Texto_SQL(producto));
    Agrega_SQL(QStringLiteral("   And B.CODIGO_EMPRESA    = R.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And B.CODIGO_BODEGA     = R.CODIGO_BODEGA"));
    for (const QStringList& f : Lee_Filas(QString())) {
        Agrega_Fila(RESERVA, false);
        const int fila = RESERVA->MaxRows();
        for (int c = 4; c <= 5; ++c) RESERVA->Cambia_Formato(Bloque::Celda(c, fila), [decimales](Formato_Celda& formato) { formato.decimales = decimales; });
        for (int c = 1; c <= 5; ++c) RESERVA->Asigna_Texto(c, fila, f.value(c - 1));
        // The unit of the order line is not shown in the grid; it is kept here because deleting
        // the reservation needs it.
        Lineas_Reserva << f.value(5);
    }
}

// Finds the first line with this product and unit and leaves the grid's row on it, which callers
// then read with Row(). An empty argument falls back to the current product or unit. When nothing
// matches, the row is not moved.
bool selPV_FACTURA::Ubica_prod(QString producto, QString um)
{
    if (producto.isEmpty()) producto = Producto_Actual;
    if (um.isEmpty()) um = UM_Actual;
    for (int fila = 1; fila <= DETALLE->MaxRows(); ++fila) {
        if (DETALLE->Celda_Texto(Col_Producto, fila).trimmed() == producto.trimmed() && DETALLE->Celda_Texto(Col_UM, fila).trimmed() == um.trimmed()) {
            DETALLE->Asigna_Row(fila);
            return true;
        }
    }
    return false;
}

// Fills the quantity labels from the grid's line, not from the table, so after a reservation is
// deleted Refresca_Reservado must update the grid before this is called. Without a matching line
// the labels stay as they were.
void selPV_FACTURA::UM_SOLICITADA_Click()
{
    const QString producto = CODIGO_PRODUCTO->currentIndex() < 0 ? QString() : Codigo_Item(CODIGO_PRODUCTO->currentText());
    if (producto.isEmpty() || UM_SOLICITADA->currentIndex() < 0 || !Ubica_prod(producto, UM_SOLICITADA->currentText())) return;
    const int fila = DETALLE->Row();
    auto numero = [this, fila](int col) { return Convierte_Numero_SQL(DETALLE->Celda_Texto(col, fila)); };
    // The stock units in one unit of the line, with five decimals, as the database divides.
    Agrega_SQL(QStringLiteral("Select round(") + numero(Col_Reservado) + QStringLiteral(" / f, 5), round(") + numero(Col_Pendiente)
               + QStringLiteral(" / f, 5)"));
    // f is the stock quantity over the ordered quantity: 2 units holding 24 in stock give 12, so 6
    // reserved show as 0.5 and 18 pending as 1.5. A zero quantity, or a factor that rounds to
    // zero, makes f null and avoids a division by zero.
    Agrega_SQL(QStringLiteral("  From (Select NULLIF(round(CAST(") + numero(Col_Stock) + QStringLiteral(" AS numeric) / NULLIF(")
               + numero(Col_Cantidad) + QStringLiteral(", 0), 5), 0) AS f) t"));
    // If the query fails both stay empty, and the remaining labels are still filled from the grid.
    QStringList en_unidad = {QString(), QString()};
    if (Abre_Consulta(QString())) en_unidad = {Resultado_BD().Texto(1), Resultado_BD().Texto(2)};
    // The first index picks the line's unit (0) or the stock unit (1), the second picks ordered,
    // reserved or pending. Only reserved and pending in the line's unit need the division above.
    d->cantidades[0][0]->setText(DETALLE->Celda_Texto(Col_Cantidad, fila));
    d->cantidades[1][0]->setText(DETALLE->Celda_Texto(Col_Stock, fila));
    d->cantidades[0][1]->setText(Cantidad_Sin_Ceros(en_unidad[0]));
    d->cantidades[1][1]->setText(DETALLE->Celda_Texto(Col_Reservado, fila));
    d->cantidades[0][2]->setText(Cantidad_Sin_Ceros(en_unidad[1]));
    d->cantidades[1][2]->setText(DETALLE->Celda_Texto(Col_Pendiente, fila));
}
