/*
 * Runs the warehouse movement document on top of DocumentoInventario: a header identified by
 * company, warehouse, movement type and number, with lines of product, unit, quantity and
 * location. The base class drives the form, while the overrides here supply the queries, procedure
 * calls and grid layout. Define_Columnas_Grid reads whether the chosen type is an entry or an exit
 * and keeps the answer in entrada_, which later decides the quantity heading and the product use.
 * Lines are read by a query, saved singly or as one batch, and deleted by their full key.
 */
#include "inventory/selMOVIMIENTO.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/Inicio.h"
#include "frame/forms/VentanaPrincipal.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Derechos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "products/FUN_IN_PRODUCTO.h"
#include "products/conIN_MOVIMIENTO.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace {

// Passed as an argument to the base constructor, so it runs before the form exists; that is why it
// is a free function built from literals alone. Its first key is the warehouse and its second the
// movement type, which fixes what Codigo_Llave1 and Codigo_Llave2 stand for in the rest of the
// code.
DocumentoInventario::Definicion Definicion_Movimiento()
{
    DocumentoInventario::Definicion def;
    def.tabla_detalle = QStringLiteral("IN_MOVIMIENTO_DET");
    def.numero = QStringLiteral("NUMERO_MOVIMIENTO");
    def.fecha = QStringLiteral("FECHA_MOVIMIENTO");
    def.estado = QStringLiteral("ESTADO_MOVIMIENTO");
    def.llave1 = QStringLiteral("CODIGO_BODEGA");
    def.llave2 = QStringLiteral("CODIGO_TIPO_MOVIMIENTO");
    def.combo1 = QStringLiteral("BODEGA");
    def.combo2 = QStringLiteral("TIPO");
    def.etiqueta1 = QStringLiteral("Bodega ");
    def.etiqueta2 = QStringLiteral("Tipo movimiento ");
    def.config1 = QStringLiteral("Bodega");
    def.config2 = QStringLiteral("Tipo");
    def.documento = QStringLiteral("movimiento");
    def.marco_detalle = QStringLiteral("Detalle del movimiento");
    def.etiqueta_producto = QStringLiteral("Producto a incluir en movimiento :");
    return def;
}

// Grid columns.
enum { Col_Mov_Producto = 1, Col_Mov_Descripcion, Col_Mov_UM, Col_Mov_Cantidad, Col_Mov_Ubicacion, Col_Mov_Graba };

}  // namespace

selMOVIMIENTO::selMOVIMIENTO(QWidget* parent)
    : DocumentoInventario(QStringLiteral("selMOVIMIENTO"), QStringLiteral("Movimientos de mercadería"), Definicion_Movimiento(),
                          parent)
{
    Derecho_Forma = QStringLiteral("OPE");
    Agrega_Producto();
    Agrega_CONPROD(QStringLiteral("Movimiento"), QStringLiteral("2"), QStringLiteral("Consulta detallada del movimiento"),
                   QStringLiteral("CUSTOM9"));
    Agrega_Intercambio();
}

selMOVIMIENTO::~selMOVIMIENTO() = default;

void selMOVIMIENTO::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("IN_MOVIMIENTO_ENC");
    // The column list is cleared first so that a repeated call rebuilds it instead of appending to
    // it.
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("NUMERO_MOVIMIENTO"), QStringLiteral("Número"), 1050, 0, QStringLiteral("N"), 10, 0);
    Define_Columna(QStringLiteral("FECHA_MOVIMIENTO"), QStringLiteral("Fecha"), 1070, 0, c, 10, 0);
    // The accounting date is listed only when Info_Contable is set, so the positions of the
    // columns after it shift by one.
    if (Info_Contable)
        Define_Columna(QStringLiteral("FECHA_CONTABILIDAD"), QStringLiteral("F.Contabilidad"), 1200, 0, c, 10, 0);
    Define_Columna(QStringLiteral("OBSERVACION"), QStringLiteral("Observaciones"), 4230, 0, c, 80, 0);
    // Any status other than 'P' is shown as authorised, not just 'A'.
    Define_Columna(QStringLiteral("Case ESTADO_MOVIMIENTO When 'P' Then 'P: Pendiente' Else 'A: Autorizado' End"),
                   QStringLiteral("Estado"), 1180, 0, c, 15, 0);
    Define_Columna(QStringLiteral("FECHA_CREACION"), QStringLiteral("F.Creación"), 1080, 0, c, 10, 0);
    Define_Columna(QStringLiteral("USUARIO_CREACION"), QStringLiteral("U.Creación"), 1000, 0, c, 10, 0);
    Define_Columna(QStringLiteral("FECHA_AUTORIZO"), QStringLiteral("F.Autorización"), 1220, 0, c, 10, 0);
    Define_Columna(QStringLiteral("USUARIO_AUTORIZO"), QStringLiteral("U.Autorización"), 1280, 0, c, 10, 0);
    Orden_Lista = QStringLiteral("1");
}

QString selMOVIMIENTO::Consulta_Llave1() const
{
    // With no main window the branch becomes an empty string instead of a null pointer being
    // followed.
    const QString sucursal = Forma_Principal ? Forma_Principal->ID_SUCURSAL() : QString();
    // A warehouse is offered only if it is active and IN_BODEGA_SUCURSAL links it to the working
    // branch.
    return QStringLiteral("Select b.CODIGO_BODEGA, b.DESCRIPCION_BODEGA From IN_BODEGA b, IN_BODEGA_SUCURSAL s"
                          " Where b.CODIGO_EMPRESA = ")
        + Literal_Empresa() + QStringLiteral(" And b.ESTADO_BODEGA = 'A' And s.CODIGO_EMPRESA = b.CODIGO_EMPRESA"
                                             " And s.CODIGO_BODEGA = b.CODIGO_BODEGA And s.CODIGO_SUCURSAL = ")
        + Convierte_Texto_SQL(sucursal);
}

QString selMOVIMIENTO::Consulta_Llave2() const
{
    return QStringLiteral("Select CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO From IN_TIPO_MOVIMIENTO Where CODIGO_EMPRESA = ")
        + Literal_Empresa() + QStringLiteral(" And ESTADO_TIPO_MOVIMIENTO = 'A'");
}

QString selMOVIMIENTO::Llaves_Documento() const
{
    // Uses named arguments, so callers can add their own in any order. The text ends without a
    // comma; each addition must therefore begin with one, as ", p_numero_movimiento => " does.
    return QStringLiteral("p_codigo_empresa => ") + Literal_Empresa() + QStringLiteral(", p_codigo_bodega => ")
        + Convierte_Texto_SQL(Codigo_Llave1()) + QStringLiteral(", p_codigo_tipo_movimiento => ")
        + Convierte_Texto_SQL(Codigo_Llave2());
}

QString selMOVIMIENTO::Consulta_Correlativo() const
{
    return QStringLiteral("Select * From IN_Correlativo_ES(") + Llaves_Documento() + QStringLiteral(", p_resultado => 'S')");
}

QString selMOVIMIENTO::Consulta_Siguiente() const
{
    // Only reads the counter and changes nothing: a stored last number of 41 yields 42. A
    // warehouse and type without a counter row yield no row at all.
    return QStringLiteral("Select ULTIMO_NUM_MOVIMIENTO + 1 From IN_CORRELATIVO_MOVIMIENTO Where CODIGO_EMPRESA = ")
        + Literal_Empresa() + QStringLiteral(" And CODIGO_BODEGA = ") + Convierte_Texto_SQL(Codigo_Llave1())
        + QStringLiteral(" And CODIGO_TIPO_MOVIMIENTO = ") + Convierte_Texto_SQL(Codigo_Llave2());
}

QString selMOVIMIENTO::Parametros_ABC()
{
    // The accounting date goes as Null when its field is hidden. isVisibleTo(this) asks whether
    // the field would show within this form, so the answer holds even while the form itself is not
    // on screen; isVisible would then be false.
    return Llaves_Documento() + QStringLiteral(", p_numero_movimiento => ") + Convierte_Numero_SQL(NUMERO->text().trimmed())
        + QStringLiteral(", p_fecha_movimiento => ") + Literal_Fecha(FECHA) + QStringLiteral(", p_fecha_contabilidad => ")
        + (FECHA_CONTABILIDAD->isVisibleTo(this) ? Literal_Fecha(FECHA_CONTABILIDAD) : QStringLiteral("Null"))
        + QStringLiteral(", p_observacion => ") + Literal_Observacion();
}

QString selMOVIMIENTO::Sentencia_Autoriza() const
{
    return QStringLiteral("Select IN_Autoriza_Movimiento(") + Llaves_Documento() + QStringLiteral(", p_numero_movimiento => ")
        + Convierte_Numero_SQL(NUMERO->text().trimmed()) + QStringLiteral(")");
}

void selMOVIMIENTO::Imprime_Documento(const QString& destino)
{
    // Without the cost right the document prints its quantities only.
    Dimensiona_Parametros(1);
    // The flag is the inverse of the right: holding COS gives SUPRIME_COSTO=False. It has to be in
    // Parametros_Reporte before Imprime_Movimiento is called.
    Parametros_Reporte[0] = QStringLiteral("SUPRIME_COSTO=")
        + (Valida_Acceso(QStringLiteral("COS")) ? QStringLiteral("False") : QStringLiteral("True"));
    Imprime_Movimiento(Codigo_Llave1(), Codigo_Llave2(), NUMERO->text().trimmed(), destino);
}

// Locations depend on the warehouse, so choosing another one reloads them for its code.
void selMOVIMIENTO::Llave1_Click() { Llena_Ubicaciones(Codigo_Llave1()); }

void selMOVIMIENTO::Define_Columnas_Grid()
{
    // Sets entrada_ from the chosen type before the columns are defined, because the quantity
    // heading depends on it. Only "E" counts as an entry; any other value, or no value, is treated
    // as an exit. Uso_Producto relies on this result, so the grid must be defined again when the
    // type changes.
    entrada_ = Obtiene_Valor(QStringLiteral("Select TIPO_MOVIMIENTO from IN_TIPO_MOVIMIENTO Where CODIGO_EMPRESA = ")
                             + Literal_Empresa() + QStringLiteral(" And CODIGO_TIPO_MOVIMIENTO = ")
                             + Convierte_Texto_SQL(Codigo_Llave2()))
                   .trimmed()
        == QLatin1String("E");
    // The order of these calls has to follow the Col_Mov_ enumeration, which starts at 1 and is
    // used for every cell access by column.
    Define_Columna_Detalle(QStringLiteral("Producto"), "8.25", "T", "30", "0", false, true);
    Define_Columna_Detalle(QStringLiteral("Descripción"), "22.25", "T", "80", "0", false, true);
    Define_Columna_Detalle(QStringLiteral("UM"), "3", "T", "5", "0", false, true);
    Define_Columna_Detalle(entrada_ ? QStringLiteral("Entrada") : QStringLiteral("Salida"), "6.875", "N", "10", "5", false, false);
    Define_Columna_Detalle(QStringLiteral("Ubicación"), "10", "T", "10", "0", false, true);
    Define_Columna_Detalle(QStringLiteral("GRABA"), "1", "T", "1", "0", true, true);
}

void selMOVIMIENTO::CONPROD_ButtonClick(const QString& clave)
{
    if (clave == QLatin1String("exportar") || clave == QLatin1String("importar")) {
        Intercambia_Documento(clave, QStringLiteral("MI"), QStringLiteral("movimiento"));
        return;
    }
    if (clave != QLatin1String("movimiento")) return;
    if (NUMERO->text().trimmed().isEmpty()) {
        Muestra_Aviso(QStringLiteral("No existe documento que consultar, seleccione uno de la lista"));
        return;
    }
    Intercambio intercambio;
    // Warehouse, type and number are stacked in this order before the consultation form is
    // created; the order is part of the agreement between the two forms.
    Apila_Valor(Codigo_Llave1());
    Apila_Valor(Codigo_Llave2());
    Apila_Valor(NUMERO->text().trimmed());
    Muestra_Forma(new conIN_MOVIMIENTO);
}

// Follows the type last read by Define_Columnas_Grid: INVE for entries, INVS for exits.
QString selMOVIMIENTO::Uso_Producto() const { return entrada_ ? QStringLiteral("INVE") : QStringLiteral("INVS"); }

void selMOVIMIENTO::Lee_Lineas()
{
    // The two quantity columns are added to fill the single one in the grid: an exit line holding
    // 0 and 12 shows 12. The joins are inner, so a line appears only if its product and product
    // type exist. The number is bound as text, hence the cast to numeric.
    const QString consulta = QStringLiteral(
        "Select d.CODIGO_PRODUCTO, d.CODIGO_UM, d.ENTRADA_UM + d.SALIDA_UM, d.CODIGO_UBICA, p.DESCRIPCION_PRODUCTO,"
        "       t.DECIMAL_EN_CANTIDAD"
        "  From IN_MOVIMIENTO_DET d, IN_PRODUCTO p, IN_TIPO_PRODUCTO t"
        " Where d.CODIGO_EMPRESA = $1 And d.CODIGO_BODEGA = $2 And d.CODIGO_TIPO_MOVIMIENTO = $3"
        "   And d.NUMERO_MOVIMIENTO = $4::numeric"
        "   And p.CODIGO_EMPRESA = d.CODIGO_EMPRESA And p.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO"
        "   And t.CODIGO_EMPRESA = p.CODIGO_EMPRESA And t.CODIGO_TIPO_PROD = p.CODIGO_TIPO_PROD");
    if (!Abre_Consulta_Parametros(consulta, {Empresa_Actual(), Codigo_Llave1(), Codigo_Llave2(), NUMERO->text().trimmed()}))
        return;
    struct Linea {
        QString producto, um, cantidad, ubica, descripcion;
        int decimales;
    };
    // The rows are gathered first because the grid needs their total before any cell is filled. A
    // document without lines sets the grid to zero rows and skips the loop below.
    std::vector<Linea> lineas;
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext())
        lineas.push_back({Resultado_BD().Texto(1).trimmed(), Resultado_BD().Texto(2).trimmed(), Resultado_BD().Texto(3),
                          Resultado_BD().Texto(4).trimmed(), Resultado_BD().Texto(5), Resultado_BD().Texto(6).toInt()});
    DETALLE->Asigna_MaxRows(static_cast<int>(lineas.size()));
    int fila = 0;
    for (const Linea& l : lineas) {
        // Grid rows count from 1, so the counter moves before the row is written.
        ++fila;
        Asigna_Producto_Linea(fila, l.producto, l.descripcion, l.um, l.cantidad, l.decimales);
        // Asigna_Producto_Linea is not given the location, so it is written separately here, as in
        // Llena_Linea_Nueva.
        DETALLE->Asigna_Texto(Col_Mov_Ubicacion, fila, l.ubica);
    }
}

bool selMOVIMIENTO::Graba_Linea(int fila)
{
    // Turns one cell of this row into a quoted SQL literal, trimmed so that padding does not
    // become part of a key.
    auto codigo = [this, fila](int col) { return Convierte_Texto_SQL(Extrae_Codigo_Celda(DETALLE, col, fila).trimmed()); };
    return Ejecuta_SQL(QStringLiteral("Select abc_IN_MOVIMIENTO_DET(") + Llaves_Documento() + QStringLiteral(", p_numero_movimiento => ")
                       + Convierte_Numero_SQL(NUMERO->text().trimmed()) + QStringLiteral(", p_codigo_ubica => ") + codigo(Col_Mov_Ubicacion)
                       + QStringLiteral(", p_codigo_producto => ") + codigo(Col_Mov_Producto) + QStringLiteral(", p_codigo_um => ")
                       + codigo(Col_Mov_UM) + QStringLiteral(", p_cantidad => ")
                       + Convierte_Numero_SQL(DETALLE->Celda_Texto(Col_Mov_Cantidad, fila).remove(QLatin1Char(','))) + QStringLiteral(")"));
}

// The lines go to the database in one call, which checks and writes them together: a movement of
// a thousand lines saves as fast as a few.
bool selMOVIMIENTO::Graba_Filas(const QList<int>& filas, int& rechazada)
{
    // Four parallel lists: position i in each belongs to the same grid row, filas.at(i). Every
    // pass must append to all four, or quantities would be paired with other products.
    QStringList ubicas, productos, ums, cantidades;
    for (const int fila : filas) {
        ubicas << Convierte_Texto_SQL(Extrae_Codigo_Celda(DETALLE, Col_Mov_Ubicacion, fila).trimmed());
        productos << Convierte_Texto_SQL(Extrae_Codigo_Celda(DETALLE, Col_Mov_Producto, fila).trimmed());
        ums << Convierte_Texto_SQL(Extrae_Codigo_Celda(DETALLE, Col_Mov_UM, fila).trimmed());
        cantidades << Convierte_Numero_SQL(DETALLE->Celda_Texto(Col_Mov_Cantidad, fila).remove(QLatin1Char(',')));
    }
    const auto arreglo = Literal_Arreglo;
    // The lists travel as typed arrays, text for the codes and numeric for the quantities, next to
    // the document keys that are common to all lines.
    if (Ejecuta_SQL(QStringLiteral("Select abc_IN_MOVIMIENTO_LINEAS(") + Llaves_Documento() + QStringLiteral(", p_numero_movimiento => ")
                    + Convierte_Numero_SQL(NUMERO->text().trimmed()) + QStringLiteral(", p_codigo_ubica => ") + arreglo(ubicas, "text[]")
                    + QStringLiteral(", p_codigo_producto => ") + arreglo(productos, "text[]") + QStringLiteral(", p_codigo_um => ")
                    + arreglo(ums, "text[]") + QStringLiteral(", p_cantidad => ") + arreglo(cantidades, "numeric[]") + QStringLiteral(")")))
        return true;
    // The procedure names the refused line by its place among those sent.
    const int n = Linea_Ultimo_Error();
    // The place counts from 1 within the rows sent, not within the grid. With filas holding 3, 7
    // and 9, a refusal at place 2 sets rechazada to 7. If the error names no usable place,
    // rechazada keeps the value the caller gave it.
    if (n >= 1 && n <= filas.size()) rechazada = filas.at(n - 1);
    return false;
}

bool selMOVIMIENTO::Borra_Linea(int fila)
{
    // Product alone does not identify a line: the same product may also appear under another
    // location or unit, and those lines must survive. Hence location, product and unit are all
    // matched in addition to the four document keys.
    return Ejecuta_Parametros(QStringLiteral("Delete From IN_MOVIMIENTO_DET Where CODIGO_EMPRESA = $1 And CODIGO_BODEGA = $2"
                                             " And CODIGO_TIPO_MOVIMIENTO = $3 And NUMERO_MOVIMIENTO = $4::numeric"
                                             " And CODIGO_UBICA = $5 And CODIGO_PRODUCTO = $6 And CODIGO_UM = $7"),
                              {Empresa_Actual(), Codigo_Llave1(), Codigo_Llave2(), NUMERO->text().trimmed(),
                               DETALLE->Celda_Texto(Col_Mov_Ubicacion, fila).trimmed(), DETALLE->Celda_Texto(Col_Mov_Producto, fila).trimmed(),
                               DETALLE->Celda_Texto(Col_Mov_UM, fila).trimmed()});
}

bool selMOVIMIENTO::Es_Linea_Actual(int fila) const
{
    // Compares the same three fields that complete the key in Borra_Linea; the quantity is
    // ignored, so a line typed again with a different amount still matches its existing row. The
    // comparison is exact, which is why Lee_Lineas trims these codes when loading them.
    return DETALLE->Celda_Texto(Col_Mov_Producto, fila) == Producto_Actual && DETALLE->Celda_Texto(Col_Mov_UM, fila) == UM_Actual
        && DETALLE->Celda_Texto(Col_Mov_Ubicacion, fila) == Ubicacion_Actual;
}

void selMOVIMIENTO::Llena_Linea_Nueva(int fila)
{
    // The line comes from the entry fields, not the database, so the decimals for the quantity are
    // looked up by product. toInt gives 0 when that lookup returns text that is not a number.
    Asigna_Producto_Linea(fila, Producto_Actual, desPRODUCTO->text(), UM_Actual, Cantidad_Tecleada(),
                          Decimales_Producto(Producto_Actual, QStringLiteral("C")).toInt());
    DETALLE->Asigna_Texto(Col_Mov_Ubicacion, fila, Ubicacion_Actual);
}
