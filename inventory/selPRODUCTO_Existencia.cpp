// The product form's tab "Existencia": the stock figures and the purchase conditions per supplier,
// one grid column per supplier.
#include "inventory/selPRODUCTO_Privado.h"

#include <QDate>

using namespace Forma_Producto;

namespace {

// Rows of a supplier column of PRODPROV (row 0 is its header, the supplier code).
enum Fila_Proveedor {
    // These numbers are grid rows and also the key to Titulos_Filas, where row f takes caption f -
    // 1. NuevaCol formats the rows from Fila_Descripcion to Fila_Eliminar in one loop, so the
    // values must stay consecutive and Fila_Eliminar must stay last.
    Fila_Descripcion = 1,
    Fila_Minimo = 2,
    Fila_Multiplo = 3,
    Fila_Barras = 4,
    Fila_Codigo = 5,
    Fila_Tipo_Tiempo = 6,
    Fila_Tiempo = 7,
    Fila_Ultima_Compra = 8,
    Fila_Estado = 9,
    Fila_Eliminar = 10,
};

// In the order of Fila_Proveedor: row 1 takes entry 0 and row 10 takes entry 9. A row added to the
// enum needs its caption at the same place here, or the later captions shift.
const char* const Titulos_Filas[] = {"Descripción corta", "Mínimo compra",  "Múltiplo pedido", "Código barras",
                                     "Código proveedor",  "Tipo tiempo",    "Tiempo entrega",  "Ultima compra",
                                     "Estado relación",   "** Eliminar **"};

// The settings section that holds the column widths. Graba_PP saves under it and NuevaCol reads
// from it, so both must build the name here.
QString Seccion_Proveedores(const QObject* forma) { return forma->objectName() + QStringLiteral("_PP"); }

// A cell's text as a bound value: blank is Null.
QVariant Valor(const QString& texto)
{
    // The trimmed text is also what gets bound, so " AB " is stored as "AB".
    const QString limpio = texto.trimmed();
    return limpio.isEmpty() ? QVariant() : QVariant(limpio);
}

// Takes out the thousands commas before binding: "1,250.5" is bound as "1250.5", and a cell with
// nothing else in it becomes Null.
QVariant Numero(const QString& texto) { return Valor(QString(texto).remove(QLatin1Char(','))); }

}  // namespace

// Builds the controls only. The caption column of the grid comes from Define_Grid_Proveedores, and
// the supplier columns from NuevaCol.
void selPRODUCTO::Crea_Existencia()
{
    QVBoxLayout* capa = Nueva_Pagina(d->Producto, QStringLiteral("Existencia"), QStringLiteral("pagEXISTENCIA"));
    // Makes one caption and figure pair on its own line. The label comes back through the
    // reference, so the member of d named in the call points to the figure that later code fills.
    auto existencia = [&](QLabel*& etiqueta, const char* nombre, const QString& titulo) {
        etiqueta = new QLabel(QStringLiteral("0.00000"));
        etiqueta->setObjectName(QLatin1String(nombre));
        etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        etiqueta->setAccessibleName(titulo.trimmed());
        auto* fila = new QHBoxLayout;
        fila->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lbl") + QLatin1String(nombre), titulo, etiqueta));
        fila->addWidget(etiqueta, 1);
        capa->addLayout(fila);
    };
    existencia(d->DISPONIBLE_PRODUCTO, "DISPONIBLE_PRODUCTO", QStringLiteral("Disponible ( + ) "));
    existencia(d->RESERVA_PRODUCTO, "RESERVA_PRODUCTO", QStringLiteral("Reserva ( + ) "));
    existencia(d->TRANSITO_PRODUCTO, "TRANSITO_PRODUCTO", QStringLiteral("Tránsito ( + ) "));
    auto* regla = new QLabel(QStringLiteral("==============================="));
    regla->setObjectName(QStringLiteral("lblRegla"));
    regla->setAlignment(Qt::AlignRight);
    capa->addWidget(regla);
    existencia(d->TOTAL, "TOTAL", QStringLiteral("TOTAL "));

    d->frmproveedor = new QGroupBox(QStringLiteral("Condiciones por proveedor"));
    d->frmproveedor->setObjectName(QStringLiteral("frmproveedor"));
    auto* marco = new QVBoxLayout(d->frmproveedor);
    auto* fila = new QHBoxLayout;
    d->CODIGO_PROVEEDOR = new QLineEdit;
    d->CODIGO_PROVEEDOR->setObjectName(QStringLiteral("CODIGO_PROVEEDOR"));
    Limita_Largo(d->CODIGO_PROVEEDOR, 10);
    {
        // Supplier codes are whole numbers.
        Opciones_Numero numero;
        numero.es_largo = true;
        numero.conserva_vacio = true;
        Configura_Numero(d->CODIGO_PROVEEDOR, numero);
    }
    const QString ayuda = QStringLiteral("Utilice el botón (->) para agregar una nueva columna para el proveedor indicado");
    // Caption and picture share the index Proveedor, which lies outside the five classification
    // codes. CONLIS_DblClick therefore reaches the supplier list through its default case.
    d->lbl[Proveedor] = Nueva_Etiqueta(nullptr, QStringLiteral("lblPROVEEDOR"), QStringLiteral("Proveedor"), d->CODIGO_PROVEEDOR);
    d->CONLIS[Proveedor] = Nueva_Imagen_Lista(nullptr, Proveedor, ayuda);
    d->cmdNewCol = new QPushButton(QStringLiteral("->"));
    d->cmdNewCol->setObjectName(QStringLiteral("cmdNewCol"));
    d->cmdNewCol->setAccessibleName(QStringLiteral("Agregar proveedor"));
    d->cmdNewCol->setToolTip(ayuda);
    fila->addWidget(d->lbl[Proveedor]);
    fila->addWidget(d->CODIGO_PROVEEDOR);
    fila->addWidget(d->CONLIS[Proveedor]);
    fila->addWidget(d->cmdNewCol);
    fila->addStretch();
    marco->addLayout(fila);
    d->PRODPROV = new Grid;
    d->PRODPROV->setObjectName(QStringLiteral("PRODPROV"));
    d->PRODPROV->setAccessibleName(QStringLiteral("Condiciones por proveedor"));
    marco->addWidget(d->PRODPROV, 1);
    capa->addWidget(d->frmproveedor, 1);

    connect(d->cmdNewCol, &QPushButton::clicked, this, [this] { cmdNewCol_Click(); });
    // A right click marks a supplier for removal, as ticking its box does.
    connect(d->PRODPROV, &Grid::Click_Derecho, this, [this](int col, int fil, const QPoint&) {
        // The mark can be set only while creating (1) or modifying (3), the modes in which the
        // supplier columns are unlocked.
        if (Modo_Forma != 1 && Modo_Forma != 3) return;
        d->PRODPROV->Asigna_Col(col);
        d->PRODPROV->Asigna_Row(fil);
        // In a supplier column only the row Fila_Eliminar is a check box, so a right click on
        // another row just moves the current cell. The value is set, not toggled: a second right
        // click leaves the mark on.
        if (d->PRODPROV->Tipo(col, fil) == Celda_Casilla) d->PRODPROV->Asigna_Valor_Casilla(col, fil, 1);
    });
}

// Defines only column 1, the row captions. Supplier columns start at 2, which is why the loops
// that validate, save and delete begin there.
void selPRODUCTO::Define_Grid_Proveedores()
{
    Grid* g = d->PRODPROV;
    Total_Columnas_Grid = 0;
    // Wide enough for its longest caption in our font.
    Define_Columna_Grid(QString(), QStringLiteral("17"), false, QStringLiteral("L"), false, QStringLiteral("3D"),
                        QStringLiteral("0"), false, false, QString(), QString(), false, false, 0, false);
    Configura_Grid(g, Seccion_Proveedores(this), false, false, true, false, false, true, true, 0);
    // The last enum value is also the row count, so the grid has exactly the ten rows that have
    // captions.
    g->Asigna_MaxRows(Fila_Eliminar);
    g->Asigna_Texto(1, 0, QStringLiteral("Proveedores -->"));
    for (int f = Fila_Descripcion; f <= Fila_Eliminar; ++f) {
        g->Asigna_Texto(1, f, QString::fromUtf8(Titulos_Filas[f - 1]));
        g->Asigna_Alto_Fila(f, 12);
    }
    // The row captions stay in view beside any number of suppliers.
    g->Congela_Columnas(1);
}

// Cutting the grid back to one column drops each supplier column with its values and marks, and
// keeps the captions.
void selPRODUCTO::Limpia_Proveedores() { d->PRODPROV->Asigna_MaxCols(1); }

// Rebuilds the supplier columns from the stored rows of the product whose code is in
// CODIGO_PRODUCTO. With no stored supplier only the caption column is left.
void selPRODUCTO::LeeProdProv()
{
    Limpia_Proveedores();
    QStringList proveedores;
    if (Abre_Consulta_Parametros(QStringLiteral("SELECT CODIGO_PROVEEDOR FROM IN_PRODUCTO_PROVEEDOR "
                                                "WHERE CODIGO_EMPRESA = $1 AND CODIGO_PRODUCTO = $2 ORDER BY CODIGO_PROVEEDOR"),
                                 {Empresa_Actual(), d->CODIGO_PRODUCTO->text()})) {
        for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) proveedores << Resultado_BD().Texto(1).trimmed();
    }
    // The columns read the shared result set themselves: the codes are all read first.
    for (const QString& proveedor : proveedores) NuevaCol(proveedor, true);
}

// Appends one column for a supplier. With lee_datos the stored conditions fill it; without it the
// column starts blank apart from the supplier's description. Nothing is written to the database
// here: that waits for Graba_PP.
void selPRODUCTO::NuevaCol(const QString& proveedor, bool lee_datos)
{
    Grid* g = d->PRODPROV;
    bool es_numero = false;
    const int codigo = proveedor.trimmed().toInt(&es_numero);
    // Text that is not a whole number stops the test before the query runs, so a blank box or
    // "12A" gets the same message as a number with no supplier behind it.
    if (!es_numero
        || !Abre_Consulta_Parametros(QStringLiteral("SELECT DESCRIPCION_CORTA_PROVEEDOR FROM GN_PROVEEDOR "
                                                    "WHERE CODIGO_EMPRESA = $1 AND CODIGO_PROVEEDOR = $2"),
                                     {Empresa_Actual(), codigo})) {
        Muestra_Error(QStringLiteral("El proveedor que desea agregar NO EXISTE, utilice DblClick para visualizar la lista de "
                                     "proveedores"));
        d->CODIGO_PROVEEDOR->setFocus();
        return;
    }
    // Copied out now, because the query for the stored conditions below replaces the shared result
    // set.
    const QString descripcion = Resultado_BD().Texto(1);
    // Headers hold the code as a number reads, so "007" finds the column of 7.
    const QString encabezado = QString::number(codigo);
    // Each supplier may have one column only: with two, Graba_PP would write the same key twice
    // and the later column would overwrite the earlier. Column 1 can't match, as its header is a
    // text and not a number.
    for (int c = 1; c <= g->MaxCols(); ++c) {
        if (g->Celda_Texto(c, 0) != encabezado) continue;
        Muestra_Error(QStringLiteral("El proveedor que desea agregar ya existe, cambie los valores relacionados o eliminelo"));
        g->Asigna_Col(c);
        g->Asigna_Row(Fila_Minimo);
        g->Action(0);
        g->setFocus();
        return;
    }

    QStringList guardado;
    if (lee_datos) {
        // From here on lee_datos means that a stored row was found. If none was, guardado stays
        // empty and the block that reads it is skipped, leaving the column as for a new supplier.
        lee_datos = Abre_Consulta_Parametros(
            QStringLiteral("SELECT MINIMO_COMPRA, MULTIPLO_COMPRA, CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR, TPO_TIEMPO_ENTREGA, "
                           "TIEMPO_ENTREGA, FECHA_ULTIMA_COMPRA, RELACION_VIGENTE FROM IN_PRODUCTO_PROVEEDOR "
                           "WHERE CODIGO_EMPRESA = $1 AND CODIGO_PRODUCTO = $2 AND CODIGO_PROVEEDOR = $3"),
            {Empresa_Actual(), d->CODIGO_PRODUCTO->text(), codigo});
        // The values are kept in the order of the SELECT, one position lower: result column 1
        // (MINIMO_COMPRA) is guardado 0 and column 8 (RELACION_VIGENTE) is guardado 7. A Null
        // becomes an empty text.
        if (lee_datos)
            for (int i = 1; i <= 8; ++i) guardado << (Resultado_BD().Es_Nulo(i) ? QString() : Resultado_BD().Texto(i));
    }

    // With the captions and two suppliers in place MaxCols is 3, so the new supplier gets column
    // 4.
    const int c = g->MaxCols() + 1;
    g->Asigna_MaxCols(c);
    g->Asigna_Texto(c, 0, encabezado);
    // The grid is locked in query and delete modes, and these rows are never typed into.
    const bool bloqueada = Modo_Forma == 2 || Modo_Forma == 4;
    // A date format that begins with D, in either case, puts the day first in the date cell.
    const bool dia_primero = Formato_Fecha.left(1).toUpper() == QLatin1String("D");
    const int decimales = d->Decimales_Cantidad;
    for (int f = Fila_Descripcion; f <= Fila_Eliminar; ++f) {
        g->Cambia_Formato(Bloque::Celda(c, f), [&](Formato_Celda& formato) {
            // Each cell starts from the default format, so no setting of an earlier column at this
            // position carries over.
            formato = Formato_Celda{};
            switch (f) {
            case Fila_Descripcion: formato.tipo = Celda_Estatica; break;
            case Fila_Minimo:
            case Fila_Multiplo:
                formato.tipo = Celda_Numero;
                // Ten digits match the maximum of 9999999999; the decimals are those of the
                // product's quantities.
                formato.digitos = 10;
                formato.decimales = decimales;
                formato.minimo = QStringLiteral("0");
                formato.maximo = QStringLiteral("9999999999");
                break;
            case Fila_Barras:
            case Fila_Codigo:
                formato.tipo = Celda_Edicion;
                formato.largo_maximo = 30;
                break;
            case Fila_Tipo_Tiempo:
            case Fila_Estado: formato.tipo = Celda_Combo; break;
            case Fila_Tiempo:
                formato.tipo = Celda_Numero;
                formato.digitos = 2;
                formato.minimo = QStringLiteral("0");
                formato.maximo = QStringLiteral("99");
                break;
            case Fila_Ultima_Compra:
                formato.tipo = Celda_Fecha;
                formato.dia_primero = dia_primero;
                break;
            // Only Fila_Eliminar is left for this case, so a new row needs a case of its own or it
            // becomes a check box.
            default:
                formato.tipo = Celda_Casilla;
                formato.alineacion = Alinea_Centro;
                formato.fondo = Convierte_Color_Grid(0xC0C0C0);
                break;
            }
            // The description and the last purchase are shown but never typed, whatever the mode.
            // Graba_PP writes neither of them.
            formato.bloqueada = bloqueada || f == Fila_Descripcion || f == Fila_Ultima_Compra;
        });
    }
    // Both combo rows are filled through one shared item list, so it is cleared before each.
    // Otherwise the time units would also be offered as relation states.
    Limpia_Lista_Combo();
    Agrega_Item_Combo(QStringLiteral("D"), QStringLiteral("Días"));
    Agrega_Item_Combo(QStringLiteral("M"), QStringLiteral("Meses"));
    Agrega_Item_Combo(QStringLiteral("A"), QStringLiteral("Años"));
    Asigna_Lista_Combo(g, c, false, Fila_Tipo_Tiempo, false);
    Limpia_Lista_Combo();
    Agrega_Item_Combo(QStringLiteral("0"), QStringLiteral("No vigente"));
    Agrega_Item_Combo(QStringLiteral("1"), QStringLiteral("Vigente"));
    Asigna_Lista_Combo(g, c, false, Fila_Estado, false);

    g->Asigna_Texto(c, Fila_Descripcion, descripcion);
    // This must follow the formats and the combo lists above: a stored code such as "D" can only
    // be selected once its item is in the cell's list.
    if (lee_datos) {
        g->Asigna_Texto(c, Fila_Minimo, guardado.at(0));
        g->Asigna_Texto(c, Fila_Multiplo, guardado.at(1));
        g->Asigna_Texto(c, Fila_Barras, guardado.at(2));
        g->Asigna_Texto(c, Fila_Codigo, guardado.at(3));
        Selecciona_Combo_Celda(g, guardado.at(4).trimmed(), c, Fila_Tipo_Tiempo);
        g->Asigna_Texto(c, Fila_Tiempo, guardado.at(5));
        // Only the first ten characters, the ISO date, are parsed, so a time after them does no
        // harm. A Null or unreadable date leaves the cell blank.
        const QDate fecha = QDate::fromString(guardado.at(6).left(10), Qt::ISODate);
        g->Asigna_Texto(c, Fila_Ultima_Compra, fecha.isValid() ? Formatea_Fecha_Usuario(fecha) : QString());
        Selecciona_Combo_Celda(g, guardado.at(7).trimmed(), c, Fila_Estado);
    }

    // Widths are kept by position, not by supplier: the column at position 4 reads "Columna4",
    // whoever the supplier is. A missing or non-numeric setting gives 12.
    bool ok = false;
    const double ancho =
        Lee_Configuracion(Seccion_Proveedores(this), QStringLiteral("Columna") + QString::number(c), QStringLiteral("12"))
            .trimmed()
            .toDouble(&ok);
    g->Asigna_Ancho_Columna(c, ok ? ancho : 12);

    // The minimum purchase is the first row that can be typed in, since the description above it
    // is locked.
    g->Asigna_Col(c);
    g->Asigna_Row(Fila_Minimo);
    g->Action(0);
    // A product being read leaves the focus where the user is (the list, usually).
    if (!d->cargando && g->isEnabled() && g->isVisible()) g->setFocus();
}

// Passes false, so the new column is blank and ready for typing. NuevaCol itself rejects a blank,
// unknown or repeated code.
void selPRODUCTO::cmdNewCol_Click() { NuevaCol(d->CODIGO_PROVEEDOR->text(), false); }

// Checks each column that will be saved. Columns marked for removal are passed over, since their
// values are never written. Minimum, multiple, bar code and supplier's code aren't checked here;
// left blank, they are stored as Null.
bool selPRODUCTO::Valida_Grid_Proveedores()
{
    Grid* g = d->PRODPROV;
    for (int c = 2; c <= g->MaxCols(); ++c) {
        if (g->Valor_Casilla(c, Fila_Eliminar) == 1) continue;
        // Valida_Celdas returns true when it finds a fault, hence the inverted result. The column
        // goes to it as a list with a trailing comma: column 3 is "3,".
        for (const int f : {Fila_Tipo_Tiempo, Fila_Tiempo, Fila_Estado})
            if (Valida_Celdas(g, f, QString::number(c) + QLatin1Char(','), true, d->Producto, Existencia, true)) return false;
    }
    return true;
}

// Writes each unmarked column with one statement that inserts a new supplier or updates a stored
// one, so the grid needn't remember which columns came from the database. FECHA_ULTIMA_COMPRA is
// not in the statement, so an update leaves the stored date as it was.
bool selPRODUCTO::Graba_PP()
{
    Grid* g = d->PRODPROV;
    const int columnas = g->MaxCols();
    for (int c = 2; c <= columnas; ++c) {
        // Marked columns belong to Elimina_ProdProv; writing them here could bring back a row it
        // has deleted.
        if (g->Valor_Casilla(c, Fila_Eliminar) == 1) continue;
        const bool ok = Ejecuta_Parametros(
            QStringLiteral("INSERT INTO IN_PRODUCTO_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_PROVEEDOR, MINIMO_COMPRA, "
                           "MULTIPLO_COMPRA, CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR, TPO_TIEMPO_ENTREGA, TIEMPO_ENTREGA, "
                           "RELACION_VIGENTE) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10) "
                           "ON CONFLICT (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_PROVEEDOR) DO UPDATE SET "
                           "MINIMO_COMPRA = EXCLUDED.MINIMO_COMPRA, MULTIPLO_COMPRA = EXCLUDED.MULTIPLO_COMPRA, "
                           "CODIGO_BARRAS = EXCLUDED.CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR = EXCLUDED.COD_PRODUCTO_PROVEEDOR, "
                           "TPO_TIEMPO_ENTREGA = EXCLUDED.TPO_TIEMPO_ENTREGA, TIEMPO_ENTREGA = EXCLUDED.TIEMPO_ENTREGA, "
                           "RELACION_VIGENTE = EXCLUDED.RELACION_VIGENTE"),
            {Empresa_Actual(), d->CODIGO_PRODUCTO->text(), Numero(g->Celda_Texto(c, 0)),
             Numero(g->Celda_Texto(c, Fila_Minimo)), Numero(g->Celda_Texto(c, Fila_Multiplo)),
             Valor(g->Celda_Texto(c, Fila_Barras)), Valor(g->Celda_Texto(c, Fila_Codigo)),
             Valor(Extrae_Codigo_Celda(g, c, Fila_Tipo_Tiempo)), Numero(g->Celda_Texto(c, Fila_Tiempo)),
             Valor(Extrae_Codigo_Celda(g, c, Fila_Estado))});
        // Shows the supplier that failed and stops, leaving the remaining columns unwritten.
        if (!ok) {
            Activa_Celda(g, Fila_Minimo, c);
            return false;
        }
    }
    // Reached only when no column failed. NuevaCol reads these widths the next time it adds a
    // column.
    Guarda_Anchos_Grid(g, Seccion_Proveedores(this), false);
    return true;
}

// Has two ranges. When the product itself is deleted (mode 2) all its supplier rows go in one
// statement, whatever the grid shows; in the other modes only the marked columns go, one by one.
bool selPRODUCTO::Elimina_ProdProv()
{
    if (Modo_Forma == 2)
        return Ejecuta_Parametros(
            QStringLiteral("DELETE FROM IN_PRODUCTO_PROVEEDOR WHERE CODIGO_EMPRESA = $1 AND CODIGO_PRODUCTO = $2"),
            {Empresa_Actual(), d->CODIGO_PRODUCTO->text()});
    Grid* g = d->PRODPROV;
    for (int c = 2; c <= g->MaxCols(); ++c) {
        // A marked column that was added but never saved matches no stored row, so its statement
        // removes nothing.
        if (g->Valor_Casilla(c, Fila_Eliminar) != 1) continue;
        if (!Ejecuta_Parametros(QStringLiteral("DELETE FROM IN_PRODUCTO_PROVEEDOR WHERE CODIGO_EMPRESA = $1 AND "
                                               "CODIGO_PRODUCTO = $2 AND CODIGO_PROVEEDOR = $3"),
                                {Empresa_Actual(), d->CODIGO_PRODUCTO->text(), Numero(g->Celda_Texto(c, 0))}))
            return false;
    }
    return true;
}
