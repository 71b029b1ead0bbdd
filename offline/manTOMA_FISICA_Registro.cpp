// Recording a reading of the count window, the changes made in its grid and the count log.
#include "offline/manTOMA_FISICA.h"

#include "frame/db/ArchivoCaptura.h"
#include "frame/db/Decimal.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "offline/ConfiguracionINF.h"
#include "offline/manTOMA_FISICA_Privado.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>

namespace {

// The text passes through Val_Texto before it is parsed. Typed quantities and grid cells both come
// this way, so they are added and compared as Decimals rather than as floating point.
Decimal Numero(const QString& texto)
{
    Decimal d;
    Lee_Decimal(Val_Texto(texto), d);
    return d;
}

bool Es_Uno(const Decimal& d)
{
    Decimal uno;
    Lee_Decimal(QStringLiteral("1"), uno);
    return Compara_Decimal(d, uno) == 0;
}

// A quantity as the capture file stores it: the number as typed, thousands separators dropped.
QString Cantidad_Archivo(const QString& texto) { return QString(texto).remove(QLatin1Char(',')).trimmed(); }

// Beep and focus on an empty entry, as the frame's required-field check does; true when empty.
bool Vacio(QWidget* control)
{
    // The call needs somewhere to put its message; the text is dropped here, and callers act on
    // the result alone.
    QString mensaje;
    return Valida_Requerido(control, nullptr, 0, false, mensaje, false);
}

}  // namespace

// Until this runs the flag keeps its initial 0, with which Genera_bitacora writes nothing.
void manTOMA_FISICA::Obtenemos_flag_debug() { d->Flag_Debug = Lee_Flag_Debug(); }

void manTOMA_FISICA::Genera_bitacora(const QString& accion, const QString& bodega, const QString& ubicacion, const QString& producto,
                                     const QString& identificador, const QString& unidad, const QString& cantidad, const QString& archivo,
                                     const QString& confirmacion)
{
    // Tested before the file is opened, so no log file appears while the log is off.
    if (d->Flag_Debug == 0) return;
    // The log takes the capture file's whole name plus .Bit, so TM.MDB gives TM.MDB.Bit.
    // Registra_Lectura builds the same name to find an earlier log; change both together.
    QFile bitacora(archivo + QStringLiteral(".Bit"));
    // An empty field still gets its tab, so the eight columns keep their places on every line.
    const QString linea = QStringList{accion, bodega, ubicacion, producto, identificador, unidad, cantidad, confirmacion}.join(QLatin1Char('\t'))
        + QStringLiteral("\r\n");
    // Append keeps the earlier lines. A failure is shown but not returned: readings, changes and
    // deletions are logged after the capture file took them, and they stand without their log
    // line.
    if (!bitacora.open(QIODevice::WriteOnly | QIODevice::Append) || bitacora.write(linea.toUtf8()) < 0)
        Muestra_Error(QStringLiteral("No se pudo escribir la bitácora: ") + bitacora.fileName());
}

// Product and unit together identify a row, both compared without the blanks around them. Rows
// count from 1, which leaves 0 free to mean that none matched.
int manTOMA_FISICA::Encontro_dentro(const QString& producto, const QString& unidad)
{
    const int filas = DETALLE_TOMA->MaxRows();
    for (int fila = 1; fila <= filas; ++fila)
        if (DETALLE_TOMA->Celda_Texto(Col_Producto, fila).trimmed() == producto.trimmed()
            && Extrae_Codigo_Celda(DETALLE_TOMA, Col_UM, fila).trimmed() == unidad.trimmed())
            return fila;
    return 0;
}

bool manTOMA_FISICA::Verifica_um()
{
    if (!d->Lee(QStringLiteral("Select 1 From IN_PRODUCTO_UM Where CODIGO_PRODUCTO = ?1 And CODIGO_UM = ?2"),
                {CODIGO_PRODUCTO->text().trimmed(), CODIGO_UM->currentText().trimmed()})
             .isEmpty())
        return true;
    // A unit the file does not list for the product still passes when unit, product and identifier
    // are all filled in. With a unit typed, the answer is therefore false only when the pair is
    // unlisted and the product or the identifier is empty.
    return !CODIGO_UM->currentText().isEmpty() && !CODIGO_PRODUCTO->text().isEmpty() && !CODIGO_BARRAS_PRODUCTO->currentText().isEmpty();
}

void manTOMA_FISICA::Nuevo_Producto()
{
    const QString producto = CODIGO_PRODUCTO->text().trimmed();
    const QString identificador = CODIGO_BARRAS_PRODUCTO->currentText().trimmed();
    const QString unidad = CODIGO_UM->currentText().trimmed();
    // Both rows or neither, on one opening of the file; a product already created (by an earlier
    // Enter that stopped afterwards) is not created again.
    if (!d->Disponible()) return;
    // One opening has to span Begin to Commit. The window's own Ejecuta opens the file anew for
    // each statement, so a transaction begun through it would not reach the inserts.
    ArchivoCaptura archivo(d->Archivo_Toma, true);
    if (!archivo.Ejecuta(QStringLiteral("Begin"))) return;
    // The final 1 marks the product as new, which is what later allows its description to be
    // changed from the grid. A product counts as present only when code and identifier both match.
    if (!archivo.Ejecuta(QStringLiteral("Insert Into IN_PRODUCTO ( CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_IDENTIFICADOR,"
                                        " UNIDAD_SUGERIDA, DECIMALES, NUEVO_PRODUCTO ) Select ?1, ?2, ?3, Null, 0, 1"
                                        " Where Not Exists (Select 1 From IN_PRODUCTO"
                                        "                    Where CODIGO_PRODUCTO = ?1 And CODIGO_IDENTIFICADOR = ?3)"),
                         {producto, DESCRIPCION_PRODUCTO->text(), identificador}))
        return;
    // Without a unit the product waits for one: the reading asks for it.
    if (!unidad.isEmpty()
        && !archivo.Ejecuta(QStringLiteral("Insert Into IN_PRODUCTO_UM ( CODIGO_PRODUCTO, CODIGO_UM ) Select ?1, ?2"
                                           " Where Not Exists (Select 1 From IN_PRODUCTO_UM Where CODIGO_PRODUCTO = ?1 And CODIGO_UM = ?2)"),
                            {producto, unidad}))
        return;
    // Reached only when the inserts succeeded. An earlier return drops the opening with its
    // transaction uncommitted, so a product is not left without the unit typed for it.
    archivo.Ejecuta(QStringLiteral("Commit"));
}

// Warehouse and location stay as they are, so the next product can be scanned at the same place.
void manTOMA_FISICA::Limpia_Entradas_Lectura()
{
    CODIGO_BARRAS_PRODUCTO->setFocus();
    CODIGO_BARRAS_PRODUCTO->setEditText(QString());
    CODIGO_PRODUCTO->clear();
    CODIGO_UM->setEditText(QString());
    // Registra_Lectura reads a quantity of 1 as one nobody changed, so this starting value and its
    // Es_Uno tests belong together.
    CANTIDAD->setText(QStringLiteral("1"));
    Cambia_Largo_Maximo(CANTIDAD, 16);
}

// The steps run in a fixed order: create a new product, resolve warehouse and location, reload the
// grid, check the entries, then write. The entries are cleared only at the end, so a check or
// statement that stops the reading leaves them for another Enter.
void manTOMA_FISICA::Registra_Lectura()
{
    d->Limpia_Cantidad = true;
    // Whether the description box is hidden tells which Enter this is. On the first, the look-up
    // may bring the box up for an unknown identifier, and the method stops there for a
    // description. On the next the box is already visible, so the look-up is skipped and the typed
    // description goes to Nuevo_Producto.
    if (DESCRIPCION_PRODUCTO->isHidden()) Recuperamos_producto();
    if (!DESCRIPCION_PRODUCTO->isHidden()) {
        if (Vacio(DESCRIPCION_PRODUCTO)) {
            // Pending events run first, so the focus is set after whatever they do to it.
            QApplication::processEvents();
            DESCRIPCION_PRODUCTO->setFocus();
            return;
        }
        Nuevo_Producto();
    }

    Recuperamos_bod_ubica();
    if (Vacio(CODIGO_BARRAS_BODEGA)) return;
    // Text in the barcode box without a code beside it means the look-up gave no warehouse. The
    // text is selected so that the next scan replaces it.
    if (CODIGO_BODEGA->text().isEmpty()) {
        QApplication::beep();
        Selecciona_Texto(CODIGO_BARRAS_BODEGA->lineEdit());
        return;
    }
    if (Vacio(CODIGO_BARRAS_UBICACION)) return;
    if (CODIGO_UBICA->text().isEmpty()) {
        QApplication::beep();
        Selecciona_Texto(CODIGO_BARRAS_UBICACION->lineEdit());
        return;
    }

    // Has to follow the warehouse and location checks, since the row search below runs over the
    // readings of that place.
    Leer();
    // Looked up again because Nuevo_Producto may have written the product a moment ago.
    Recuperamos_producto();

    const Decimal q = Numero(CANTIDAD->text());
    const bool uno = Es_Uno(q);
    // No product and a quantity of 1 means there is nothing to record. No product and a quantity
    // of 5, say, goes on and corrects the active row. Vacio stands first, so its beep and focus
    // happen in both cases.
    if (Vacio(CODIGO_BARRAS_PRODUCTO) && uno) return;
    if (Vacio(CODIGO_UM) && uno) return;
    // A product with a quantity other than 1 needs a unit. Without a product the correction takes
    // the unit from the row, so a blank one may pass.
    if (CODIGO_UM->currentText().trimmed().isEmpty() && !uno && !CODIGO_PRODUCTO->text().isEmpty()) {
        QApplication::beep();
        CODIGO_UM->setFocus();
        return;
    }
    // A zero goes no further, so a row cannot be emptied from here; DETALLE_TOMA_KeyDown is the
    // way to delete it.
    if (Vacio(CANTIDAD) || Es_Cero(q)) return;
    if (!CODIGO_UM->currentText().trimmed().isEmpty() && !Verifica_um()) {
        Muestra_Error(QStringLiteral("No existe unidad de medida."));
        CODIGO_UM->setFocus();
        return;
    }

    // A log beside a file without readings holds lines from before, so a restart line separates
    // them from what follows. This must come before the insert, after which the table is no longer
    // empty.
    if (d->Lee(QStringLiteral("Select 1 From LECTURA_PRODUCTO Limit 1"), {}).isEmpty()
        && QFile::exists(d->Archivo_Toma + QStringLiteral(".Bit")))
        Genera_bitacora(QStringLiteral("R"), QStringLiteral("REINICIO DE BITACORA"), QString(), QString(), QString(), QString(), QString(),
                        d->Archivo_Toma, QString());

    const QString bodega = CODIGO_BODEGA->text().trimmed();
    const QString ubicacion = CODIGO_UBICA->text().trimmed();
    // The statement sets the total instead of adding to it, so callers pass the complete count.
    // Its key is product, warehouse, location and unit, which is why a place may hold that pair in
    // one row only.
    const QString actualiza = QStringLiteral("Update LECTURA_PRODUCTO Set CANTIDAD = ?1"
                                             " Where CODIGO_PRODUCTO = ?2"
                                             "   And CODIGO_BODEGA   = ?3"
                                             "   And CODIGO_UBICACION= ?4"
                                             "   And CODIGO_UM         = ?5");
    // The values are read from the grid when it is called, so it must run after the cells change;
    // the count logged is then the new one.
    auto registro_fila = [&](int fila, const QString& confirmacion) {
        Genera_bitacora(QStringLiteral("C"), bodega, ubicacion, DETALLE_TOMA->Celda_Texto(Col_Producto, fila).trimmed(),
                        DETALLE_TOMA->Celda_Texto(Col_Identificador, fila).trimmed(),
                        Extrae_Codigo_Celda(DETALLE_TOMA, Col_UM, fila).trimmed(), DETALLE_TOMA->Celda_Texto(Col_Conteo, fila).trimmed(),
                        d->Archivo_Toma, confirmacion);
    };

    // With an identifier the reading is added to its row or opens a new one; without one the
    // quantity replaces the active row's count.
    if (!CODIGO_BARRAS_PRODUCTO->currentText().trimmed().isEmpty()) {
        const int r = Encontro_dentro(CODIGO_PRODUCTO->text(), CODIGO_UM->currentText());
        if (r != 0) {
            // The reading is added to the row's count and to its labels, exactly.
            for (int col : {Col_Conteo, Col_Impresion})
                DETALLE_TOMA->Asigna_Texto(col, r, Texto_Decimal(q + Numero(DETALLE_TOMA->Celda_Texto(col, r))));
            DETALLE_TOMA->Activa(Col_Conteo, r);
            // A row at 2 that receives 3 shows 5, and 5 is what the file gets. Separators go
            // first, so 1,250 is stored as 1250.
            if (!d->Ejecuta(actualiza, {Cantidad_Archivo(DETALLE_TOMA->Celda_Texto(Col_Conteo, r)),
                                        DETALLE_TOMA->Celda_Texto(Col_Producto, r).trimmed(), bodega, ubicacion,
                                        Extrae_Codigo_Celda(DETALLE_TOMA, Col_UM, r).trimmed()}))
                return;
            registro_fila(r, QString());
        } else {
            Agrega_Fila(DETALLE_TOMA, true);
            const int n = DETALLE_TOMA->MaxRows();
            DETALLE_TOMA->Asigna_Imagen(Col_Etiqueta, n, d->CBar);
            DETALLE_TOMA->Asigna_Texto(Col_Producto, n, CODIGO_PRODUCTO->text());
            DETALLE_TOMA->Activa(Col_Producto, n);
            // The description comes from the Tag of the unit box and the decimals, below, from the
            // Tag of the product box. Code that reuses either Tag would change what a new row
            // shows.
            DETALLE_TOMA->Asigna_Texto(Col_Descripcion, n, CODIGO_UM->property("Tag").toString());
            DETALLE_TOMA->Asigna_Texto(Col_Identificador, n, CODIGO_BARRAS_PRODUCTO->currentText());
            // The cell's list of units is filled before the typed unit is selected in it.
            Agregamos_ums_producto(CODIGO_PRODUCTO->text(), n, CODIGO_UM->currentText().trimmed());
            DETALLE_TOMA->Cambia_Formato(Bloque::Celda(Col_UM, n), [](Formato_Celda& f) { f.combo_editable = true; });
            Selecciona_Combo_Celda(DETALLE_TOMA, CODIGO_UM->currentText().trimmed(), Col_UM, n);
            const int decimales = Val_Texto(CODIGO_PRODUCTO->property("Tag").toString()).toInt();
            // The decimals are set before the text, cell by cell, because they belong to the
            // product and may differ from row to row. Count and labels start equal.
            for (int col : {Col_Conteo, Col_Impresion}) {
                DETALLE_TOMA->Cambia_Formato(Bloque::Celda(col, n), [decimales](Formato_Celda& f) { f.decimales = decimales; });
                DETALLE_TOMA->Asigna_Texto(col, n, CANTIDAD->text());
            }
            // The unit is stored without blanks around it, as every later statement looks it up.
            if (!d->Ejecuta(QStringLiteral("Insert Into LECTURA_PRODUCTO ( CODIGO_BODEGA, CODIGO_UBICACION, CODIGO_PRODUCTO,"
                                           " CODIGO_IDENTIFICADOR, CODIGO_UM, CANTIDAD ) Values ( ?1, ?2, ?3, ?4, ?5, ?6 )"),
                            {bodega, ubicacion, CODIGO_PRODUCTO->text().trimmed(), CODIGO_BARRAS_PRODUCTO->currentText().trimmed(),
                             CODIGO_UM->currentText().trimmed(), Cantidad_Archivo(CANTIDAD->text())})) {
                // The row was added before the insert, so it is taken out again when the file
                // refuses the reading.
                DETALLE_TOMA->Elimina_Fila(n);
                return;
            }
            Genera_bitacora(QStringLiteral("I"), bodega, ubicacion, CODIGO_PRODUCTO->text().trimmed(),
                            CODIGO_BARRAS_PRODUCTO->currentText().trimmed(), CODIGO_UM->currentText().trimmed(), CANTIDAD->text().trimmed(),
                            d->Archivo_Toma, QString());
        }
    } else {
        const int a = DETALLE_TOMA->ActiveRow();
        if (DETALLE_TOMA->MaxRows() == 0 || a < 1 || a > DETALLE_TOMA->MaxRows()) {
            Muestra_Error(QStringLiteral("Defina el producto al cual estará registrando la cantidad: ") + CANTIDAD->text());
            CODIGO_BARRAS_PRODUCTO->setFocus();
            return;
        }
        const QString p = DETALLE_TOMA->Celda_Texto(Col_Producto, a).trimmed();
        const QString conteo = DETALLE_TOMA->Celda_Texto(Col_Conteo, a);
        // An equal or higher quantity is accepted without a question; a lower one has to be
        // confirmed. With 10 in the row, 12 replaces it at once and 4 asks first.
        const bool confirmado = Compara_Decimal(q, Numero(conteo)) >= 0
            || Muestra_Confirmacion(QStringLiteral("Esta seguro de cambiar la cantidad del producto : ") + p + QStringLiteral(", de ")
                                        + conteo + QStringLiteral(" a ") + CANTIDAD->text() + QLatin1Char('?'),
                                    false)
                == Boton_Si;
        if (confirmado) {
            DETALLE_TOMA->Asigna_Texto(Col_Conteo, a, CANTIDAD->text());
            DETALLE_TOMA->Activa(Col_Conteo, a);
            DETALLE_TOMA->Asigna_Texto(Col_Impresion, a, CANTIDAD->text());
            if (!d->Ejecuta(actualiza, {Cantidad_Archivo(CANTIDAD->text()), p, bodega, ubicacion,
                                        Extrae_Codigo_Celda(DETALLE_TOMA, Col_UM, a).trimmed()}))
                return;
            // Logged as confirmed for a raised count too, where no question was asked.
            registro_fila(a, QStringLiteral("Confirmado"));
        }
    }
    // Also reached when the user refuses the lower quantity, which is then discarded with the
    // other entries.
    Limpia_Entradas_Lectura();
}

void manTOMA_FISICA::DETALLE_TOMA_ComboDropDown(int col, int fila)
{
    // Kept before the choice changes the cell, because the update in DETALLE_TOMA_ComboSelChange
    // needs the old unit to find the reading.
    if (col == Col_UM && fila >= 1) d->UM_Anterior = DETALLE_TOMA->Celda_Texto(col, fila);
}

void manTOMA_FISICA::DETALLE_TOMA_ComboSelChange(int col, int fila)
{
    if (col != Col_UM || fila < 1 || fila > DETALLE_TOMA->MaxRows()) return;
    const QString p = DETALLE_TOMA->Celda_Texto(Col_Producto, fila).trimmed();
    const QString u = Extrae_Codigo_Celda(DETALLE_TOMA, Col_UM, fila).trimmed();
    const QString anterior = Codigo_Item(d->UM_Anterior);
    if (u == anterior) return;
    // Two rows with one product and unit would share their key, and later updates and deletions
    // would hit both readings. The changed row is skipped because it already shows the new unit.
    for (int i = 1; i <= DETALLE_TOMA->MaxRows(); ++i) {
        if (i == fila) continue;
        if (DETALLE_TOMA->Celda_Texto(Col_Producto, i).trimmed() == p && Extrae_Codigo_Celda(DETALLE_TOMA, Col_UM, i).trimmed() == u) {
            Muestra_Error(QStringLiteral("Se detectó que el producto y la unidad de medida ya existen en el detalle. NO PODRA MODIFICARLA."));
            Selecciona_Combo_Celda(DETALLE_TOMA, anterior, Col_UM, fila);
            return;
        }
    }
    // The old unit is the search key and the new one the value: from UN to CJ, ?1 is CJ and ?3 is
    // UN.
    d->Ejecuta(QStringLiteral("Update LECTURA_PRODUCTO Set CODIGO_UM = ?1"
                              " Where CODIGO_PRODUCTO  = ?2"
                              "   And CODIGO_UM        = ?3"
                              "   And CODIGO_BODEGA    = ?4"
                              "   And CODIGO_UBICACION = ?5"),
               {u, p, anterior, CODIGO_BODEGA->text().trimmed(), CODIGO_UBICA->text().trimmed()});
    // A further change without a drop-down in between starts from this text.
    d->UM_Anterior = DETALLE_TOMA->Celda_Texto(col, fila);
}

void manTOMA_FISICA::DETALLE_TOMA_DblClick(int col, int fila)
{
    Q_UNUSED(col);
    if (fila < 1 || fila > DETALLE_TOMA->MaxRows()) return;
    const QString p = Extrae_Codigo_Celda(DETALLE_TOMA, Col_Producto, fila).trimmed();
    const QList<QStringList> nuevos =
        d->Lee(QStringLiteral("Select count(1) From IN_PRODUCTO Where NUEVO_PRODUCTO = 1 And CODIGO_PRODUCTO = ?1"), {p});
    // A failed query gives no rows, which value() turns into an empty text and then 0, so it ends
    // here like a product that is not new.
    if (nuevos.value(0).value(0).toInt() == 0) {
        Muestra_Error(QStringLiteral("Solo puede modificar la descripción a los NUEVOS productos"));
        return;
    }
    QInputDialog caja(this);
    caja.setObjectName(QStringLiteral("InputBox"));
    caja.setWindowTitle(QStringLiteral("Cambio a producto"));
    caja.setInputMode(QInputDialog::TextInput);
    caja.setLabelText(QStringLiteral("Ingrese la nueva descripción del producto"));
    caja.setTextValue(Extrae_Codigo_Celda(DETALLE_TOMA, Col_Descripcion, fila));
    if (Dialogos().Ejecuta_Modal(caja) != QDialog::Accepted) return;
    // As long as the new product's own description box takes.
    const QString respuesta = Primeros_Caracteres(caja.textValue(), 80);
    // An emptied box is taken as no change, so a description cannot be blanked.
    if (respuesta.isEmpty()) return;
    // The new-product condition is repeated so that the statement itself leaves the file's
    // original products alone.
    if (!d->Ejecuta(QStringLiteral("Update IN_PRODUCTO Set DESCRIPCION_PRODUCTO = ?1 Where CODIGO_PRODUCTO = ?2 And NUEVO_PRODUCTO = 1"),
                    {respuesta, p}))
        return;
    DETALLE_TOMA->Asigna_Texto(Col_Descripcion, fila, respuesta);
}

void manTOMA_FISICA::DETALLE_TOMA_KeyDown(int& tecla, int& shift)
{
    if (tecla != Tecla_Suprimir || shift != 1 || DETALLE_TOMA->MaxRows() < 1) return;
    // The key is marked as used even if the user then declines the deletion.
    tecla = 0;
    const int a = DETALLE_TOMA->ActiveRow();
    if (a < 1 || a > DETALLE_TOMA->MaxRows()) return;
    const QString p = DETALLE_TOMA->Celda_Texto(Col_Producto, a).trimmed();
    const QString u = Extrae_Codigo_Celda(DETALLE_TOMA, Col_UM, a).trimmed();
    if (Muestra_Confirmacion(QStringLiteral("Esta seguro de eliminar el producto : ") + p + QStringLiteral(", con la unidad de medida : ")
                                 + u + QLatin1Char('?'),
                             false)
        == Boton_Si) {
        const QString bodega = CODIGO_BODEGA->text().trimmed();
        const QString ubicacion = CODIGO_UBICA->text().trimmed();
        if (d->Ejecuta(QStringLiteral("Delete From LECTURA_PRODUCTO Where CODIGO_PRODUCTO = ?1 And CODIGO_UM = ?2 And CODIGO_BODEGA = ?3"
                                      " And CODIGO_UBICACION = ?4"),
                       {p, u, bodega, ubicacion})) {
            // Logged before the row goes, since identifier and count are still read from it.
            Genera_bitacora(QStringLiteral("E"), bodega, ubicacion, p, DETALLE_TOMA->Celda_Texto(Col_Identificador, a).trimmed(), u,
                            DETALLE_TOMA->Celda_Texto(Col_Conteo, a).trimmed(), d->Archivo_Toma, QString());
            DETALLE_TOMA->Elimina_Fila(a);
        }
    }
    CODIGO_BARRAS_PRODUCTO->setFocus();
}
