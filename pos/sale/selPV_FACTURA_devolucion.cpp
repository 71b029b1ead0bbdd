// Goods the customer hands back while buying (the last tab): a row gets the product's defaults
// and the price the store database gives for it, and is stored through the database's procedure
// as the user leaves it, in place of the row it was read as; the value credited for all rows is
// read back from the transaction's header and pays like cash.
#include "pos/sale/selPV_FACTURA.h"

#include "documents/PiezasDocumento.h"
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/FormaLista.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "pos/lisPRODUCTO_PV.h"
#include "pos/lisUM_PV.h"
#include "pos/sale/MercaderiaDevuelta_PV.h"
#include "pos/sale/selPV_FACTURA_privado.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

namespace {

const QString Formato_Monto_Devolucion = QStringLiteral("###,###,###,###,##0.00");
// A row's key is kept as one string, its four parts (product, unit, warehouse, location) joined by
// this control character. Splitting on it gives the four parts back even when one of them is
// empty, which is what the size tests on a stored key count on.
const QChar Separa_Llave = QLatin1Char('\x1f');

QString Celda(Grid* g, int col, int fila) { return Codigo_Devolucion(g, col, fila); }
QString Numero(Grid* g, int col, int fila) { return Numero_Devolucion(g, col, fila); }
QString Llave_Fila(Grid* g, int fila) { return Llave_Devolucion(g, fila).join(Separa_Llave); }

}  // namespace

void selPV_FACTURA::Conecta_Devolucion()
{
    // Changes made while a transaction is being read, or in modes 2 and 4, set off no lookup, so
    // the values read stay as they came. A new product refills the row, a new warehouse only its
    // locations, and a new unit, quantity or share only the price.
    connect(DEVOLUCION, &Grid::Cambio, this, [this](int col, int fila) {
        if (Leyendo_Datos || Modo_Forma == 4 || Modo_Forma == 2) return;
        if (col == Dev_Producto) Producto_Devol(fila);
        else if (col == Dev_Bodega) Ubicaciones_Devol(fila);
        else if (col == Dev_UM || col == Dev_Unidades || col == Dev_Porcentaje) Calcula_precio(fila);
    });
    // Moving between columns of the same row stores nothing; the row is stored when another row is
    // entered. A refused row cancels the move, so the user stays on it until it is accepted or
    // removed. A target of -1 is no cell and is let through.
    connect(DEVOLUCION, &Grid::Deja_Celda, this, [this](int, int fila, int nueva_col, int nueva_fila, bool& cancelar) {
        if (nueva_col == -1 || nueva_fila == -1 || nueva_fila == fila || Modo_Forma == 4 || Modo_Forma == 2) return;
        if (!Graba_Devol(fila)) {
            cancelar = true;
            DEVOLUCION->setFocus();
        }
    });
    // Going past the end opens the next row only after the current one was stored or had nothing
    // to store.
    connect(DEVOLUCION, &Grid::Avanza_Fin, this, [this] {
        if (Graba_Devol(DEVOLUCION->ActiveRow())) Mueve_Ultima_Fila(DEVOLUCION, 0, false);
        else DEVOLUCION->setFocus();
    });
    connect(DEVOLUCION, &Grid::Doble_Click, this, [this](int col, int fila) { Lista_Devol(col, fila); });
    connect(DEVOLUCION, &Grid::Tecla_Abajo, this, [this](int& tecla, int& shift) {
        const int fila = DEVOLUCION->ActiveRow(), col = DEVOLUCION->ActiveCol();
        // F4 on a list cell drops its own list down.
        if (tecla == Tecla_F4 && shift == 0 && col < Dev_Bodega) {
            // Zeroing the key marks it as taken, and the return keeps it from reaching the row
            // removal below.
            tecla = 0;
            Lista_Devol(col, fila);
            return;
        }
        // The deletion in the database runs as a callback of the removal; when the removal answers
        // false, neither the grid nor the keys are touched.
        if (DEVOLUCION->MaxRows() == 0 || !Quita_Linea_Grid(DEVOLUCION, tecla, shift, [this, fila] { return Delete_Devol(fila, true); }))
            return;
        DEVOLUCION->Asigna_MaxRows(DEVOLUCION->MaxRows() - 1);
        // Llaves_Devol runs parallel to the grid, row 1 at index 0, so its entry must leave
        // together with the row. Removing row 2 of 3 drops index 1, and the old row 3 finds its
        // key again as row 2; otherwise a later save would name another row's stored key. The list
        // may be shorter than the grid, hence the upper bound.
        if (fila >= 1 && fila <= Llaves_Devol.size()) Llaves_Devol.removeAt(fila - 1);
        // The last row removed is replaced by an empty one, so there is still a row to type in.
        if (DEVOLUCION->MaxRows() == 0) Agrega_Fila(DEVOLUCION, false);
    });
    connect(DEVOLUCION, &Grid::Tecla_Presionada, this, [](int& tecla) { Tecla_Mayuscula(tecla); });
}

// Must run while the cells still hold what was read, since the keys are taken from them. A row
// without a product gets an empty entry, which marks it as not stored.
void selPV_FACTURA::Marca_Devol_Leidas()
{
    Llaves_Devol.clear();
    for (int fila = 1; fila <= DEVOLUCION->MaxRows(); ++fila)
        Llaves_Devol << (Celda(DEVOLUCION, Dev_Producto, fila).isEmpty() ? QString() : Llave_Fila(DEVOLUCION, fila));
}

QStringList selPV_FACTURA::Llave_Devol(int fila) const
{
    // A row past the end of the list yields an empty string and so counts as not stored. The empty
    // case is answered apart because splitting an empty string would give a list of one empty
    // part, not an empty list.
    const QString llave = Llaves_Devol.value(fila - 1);
    return llave.isEmpty() ? QStringList() : llave.split(Separa_Llave);
}

void selPV_FACTURA::Producto_Devol(int fila)
{
    const QString producto = Celda(DEVOLUCION, Dev_Producto, fila);
    Agrega_SQL(QStringLiteral("Select DESCRIPCION_PRODUCTO"));
    Agrega_SQL(QStringLiteral("     , DECIMALES_CANTIDAD"));
    Agrega_SQL(QStringLiteral("     , DECIMALES_PRECIO"));
    Agrega_SQL(QStringLiteral("  From PV_PRODUCTO"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_PRODUCTO = ") + Convierte_Texto_SQL(producto));
    // An empty product is treated like an unknown one without asking the database: the description
    // is blanked, both formats go to 5 decimals and the rest of the row is left alone.
    const bool existe = !producto.isEmpty() && Abre_Consulta(QString());
    const QString descripcion = existe ? Resultado_BD().Texto(1) : QString();
    const int en_cantidad = existe ? Resultado_BD().Texto(2).trimmed().toInt() : 5;
    const int en_precio = existe ? Resultado_BD().Texto(3).trimmed().toInt() : 5;
    Resultado_BD().Limpia();
    DEVOLUCION->Asigna_Texto(Dev_Descripcion, fila, descripcion);
    // The decimals are set before the quantity and price are written, so these land in cells that
    // already have the product's precision.
    DEVOLUCION->Cambia_Formato(Bloque::Celda(Dev_Unidades, fila), [en_cantidad](Formato_Celda& c) { c.decimales = en_cantidad; });
    DEVOLUCION->Cambia_Formato(Bloque::Celda(Dev_Precio, fila), [en_precio](Formato_Celda& c) { c.decimales = en_precio; });
    if (!existe) return;
    // The unit and the share the store's parameters give a new row (read as the tab was shown).
    DEVOLUCION->Asigna_Texto(Dev_UM, fila, Tag_Control(d->lblNota[3]));
    DEVOLUCION->Asigna_Texto(Dev_Unidades, fila, QStringLiteral("1"));
    DEVOLUCION->Asigna_Texto(Dev_Porcentaje, fila, Tag_Control(lblTOTAL_DEV));
    // The first warehouse offered becomes the default, and its locations are loaded at once
    // because they depend on it.
    const QStringList bodegas = DEVOLUCION->Lista_Combo(Dev_Bodega, fila);
    if (!bodegas.isEmpty()) {
        DEVOLUCION->Selecciona_Item_Combo(Dev_Bodega, fila, 0);
        Ubicaciones_Devol(fila);
    }
    // The price comes last because it needs the product, unit and quantity filled in above.
    Calcula_precio(fila);
}

void selPV_FACTURA::Ubicaciones_Devol(int fila) { Ubicaciones_Devolucion(DEVOLUCION, fila); }

void selPV_FACTURA::Calcula_precio(int Fila)
{
    const QString producto = Celda(DEVOLUCION, Dev_Producto, Fila), unidad = Celda(DEVOLUCION, Dev_UM, Fila);
    const QString cantidad = Numero(DEVOLUCION, Dev_Unidades, Fila);
    if (producto.isEmpty() || unidad.isEmpty() || cantidad.isEmpty()) return;
    // A combo with nothing chosen gives an empty code instead of one taken from whatever text it
    // shows.
    auto codigo = [](const QComboBox* combo) { return combo->currentIndex() < 0 ? QString() : Codigo_Item(combo->currentText()); };
    // The credited share rounded to cents as the database stores it, a half going to the even cent.
    Agrega_SQL(QStringLiteral("Select precio, pv_redondea_par(valor * ") + Convierte_Numero_SQL(Numero(DEVOLUCION, Dev_Porcentaje, Fila))
               + QStringLiteral(" / 100, 2), cantidad_st"));
    Agrega_SQL(QStringLiteral("  From PV_Precio("));
    Agrega_SQL(QStringLiteral("       p_codigo_empresa  => ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("     , p_codigo_sucursal => ") + Literal_Sucursal());
    Agrega_SQL(QStringLiteral("     , p_codigo_producto => ") + Convierte_Texto_SQL(producto));
    Agrega_SQL(QStringLiteral("     , p_codigo_um       => ") + Convierte_Texto_SQL(unidad));
    Agrega_SQL(QStringLiteral("     , p_codigo_moneda   => ") + Convierte_Texto_SQL(codigo(Monedas->CODIGO_MONEDA)));
    Agrega_SQL(QStringLiteral("     , p_codigo_nivel    => ") + Convierte_Texto_SQL(codigo(CODIGO_NIVEL_PRECIO)));
    Agrega_SQL(QStringLiteral("     , p_cantidad        => ") + Convierte_Texto_SQL(cantidad));
    Agrega_SQL(QStringLiteral("     , p_resultado       => 1)"));
    if (!Abre_Consulta(QString()) || Resultado_BD().Texto(1).trimmed().isEmpty()) {
        Resultado_BD().Limpia();
        return;
    }
    // The three texts are taken out before the result is cleared, in the column order of the
    // Select.
    const QString precio = Resultado_BD().Texto(1), total = Resultado_BD().Texto(2), estandar = Resultado_BD().Texto(3);
    Resultado_BD().Limpia();
    DEVOLUCION->Asigna_Texto(Dev_Precio, Fila, precio.trimmed());
    DEVOLUCION->Asigna_Texto(Dev_Total, Fila, total.trimmed());
    DEVOLUCION->Asigna_Texto(Dev_ST, Fila, estandar.trimmed());
}

void selPV_FACTURA::Lee_Total_Devol()
{
    Agrega_SQL(QStringLiteral("Select MONTO_DEVOLUCION"));
    Agrega_SQL(QStringLiteral("  From PV_FACTURA_ENC"));
    Agrega_Condicion();
    const QString monto = Formatea_Texto_Numero(Obtiene_Valor(QString()).trimmed(), Formato_Monto_Devolucion);
    TOTAL_DEV->setText(monto);
    // The same amount goes to the payments panel, so the callers run Calcula_Pagos after this and
    // not before.
    frmINTEGRACION->MONTO_DEVOLUCION->setText(monto);
}

bool selPV_FACTURA::Graba_Devol(int Fila)
{
    // Only modify mode writes rows. The other modes answer true, since false would hold the user
    // on the row.
    if (Modo_Forma != 3 || Fila < 1 || Fila > DEVOLUCION->MaxRows()) return true;
    if (Es_Fila_Vacia(DEVOLUCION, Fila, true, Dev_Producto, Dev_Estado)) return true;
    // Valida_Celdas answers true when it found an empty cell (and said so).
    if (Valida_Celdas(DEVOLUCION, Fila, QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,"), true, FAC_FACTURA_PV, 8, true)) return false;
    // The key the row was stored under, not the one its cells show now: a row read with product A
    // and changed to B sends B as the new values and A as the previous key.
    const QStringList antes = Llave_Devol(Fila);
    const bool guardada = antes.size() == 4;
    // A row is checked whole before it takes the place of the stored one, in one statement.
    QStringList p{QStringLiteral("p_modo_abc => ") + QString::number(guardada ? 3 : 1),
                  QStringLiteral("p_codigo_empresa => ") + Literal_Empresa(),
                  QStringLiteral("p_codigo_sucursal => ") + Literal_Sucursal(),
                  QStringLiteral("p_secuencia_ingreso => ") + Convierte_Numero_SQL(SECUENCIA_INGRESO->text().trimmed())};
    p << Parametros_Devolucion(DEVOLUCION, Fila);
    if (guardada) {
        static const char* const anteriores[] = {"p_codigo_producto_ant", "p_codigo_um_ant", "p_codigo_bodega_ant", "p_codigo_ubica_ant"};
        for (int i = 0; i < 4; ++i) p << QLatin1String(anteriores[i]) + QStringLiteral(" => ") + Convierte_Texto_SQL(antes.at(i));
    }
    // On a refusal the remembered key is left as it was, so the next attempt still addresses the
    // row that is in the database.
    if (!Ejecuta_SQL(QStringLiteral("Select abc_PV_FACTURA_DEVOLUCION(") + p.join(QStringLiteral(", ")) + QLatin1Char(')'))) {
        DEVOLUCION->setFocus();
        return false;
    }
    while (Llaves_Devol.size() < Fila) Llaves_Devol << QString();
    // From here on the row is known by its new key; keeping the old one would make the next save
    // look for a row already replaced.
    Llaves_Devol[Fila - 1] = Llave_Fila(DEVOLUCION, Fila);
    Lee_Total_Devol();
    Calcula_Pagos();
    return true;
}

bool selPV_FACTURA::Delete_Devol(int Fila, bool Actualiza)
{
    if (Fila < 1 || Fila > DEVOLUCION->MaxRows()) return true;
    // The deletion also goes by the stored key, so a row whose product was typed over still
    // removes the record it was read from.
    const QStringList antes = Llave_Devol(Fila);
    // A row never stored is not sent for deletion.
    if (antes.size() == 4) {
        QStringList p{QStringLiteral("p_modo_abc => 2"), QStringLiteral("p_codigo_empresa => ") + Literal_Empresa(),
                      QStringLiteral("p_codigo_sucursal => ") + Literal_Sucursal(),
                      QStringLiteral("p_secuencia_ingreso => ") + Convierte_Numero_SQL(SECUENCIA_INGRESO->text().trimmed())};
        static const char* const llave[] = {"p_codigo_producto", "p_codigo_um", "p_codigo_bodega", "p_codigo_ubica"};
        for (int i = 0; i < 4; ++i) p << QLatin1String(llave[i]) + QStringLiteral(" => ") + Convierte_Texto_SQL(antes.at(i));
        if (!Ejecuta_SQL(QStringLiteral("Select abc_PV_FACTURA_DEVOLUCION(") + p.join(QStringLiteral(", ")) + QLatin1Char(')'))) return false;
        // The entry is emptied but keeps its place, because the grid row is still there; whoever
        // takes the row out of the grid removes the entry too. A second call for the same row
        // sends no deletion.
        Llaves_Devol[Fila - 1].clear();
    }
    if (Actualiza) Lee_Total_Devol();
    Calcula_Pagos();
    return true;
}

void selPV_FACTURA::Lista_Devol(int col, int fila)
{
    if (Modo_Forma == 4 || Modo_Forma == 2 || fila < 1 || fila > DEVOLUCION->MaxRows()) return;
    const QString producto = Celda(DEVOLUCION, Dev_Producto, fila);
    // The units list opens on the unit column, and also from another column when the row has a
    // product but no unit yet; otherwise the products list opens.
    const bool unidad = col == Dev_UM || (!producto.isEmpty() && Celda(DEVOLUCION, Dev_UM, fila).isEmpty());
    Intercambio intercambio;
    QStringList valores;
    // These values are handed to the list through the exchange stack, so they are pushed before it
    // opens and in this order.
    Apila_Valor(false);
    Apila_Valor(unidad ? producto : QString());
    const bool elegido = unidad ? Elige_De_Lista(Lista_Unica<lisUM_PV>(), valores) : Elige_De_Lista(Lista_Unica<lisPRODUCTO_PV>(), valores);
    // The lists share the list definitions with the screen.
    if (!Compara_Columnas(Registros)) Datos_seleccion();
    // A cancelled list and a blank choice both end as an empty value, which leaves the row
    // unchanged.
    const QString valor = elegido && !valores.isEmpty() ? valores.first().trimmed() : QString();
    if (valor.isEmpty()) return;
    if (unidad) {
        DEVOLUCION->Asigna_Texto(Dev_UM, fila, valor);
    } else {
        DEVOLUCION->Asigna_Texto(Dev_Producto, fila, valor);
        Producto_Devol(fila);
    }
}
