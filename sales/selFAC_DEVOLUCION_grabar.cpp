// Saving a return: Aceptar turns a product still typed into a line, then writes the header, the
// observation and the lines marked since the return was read in one transaction, a new return
// numbered by the database inside it. The database prices the lines, keeps the header's amounts
// and refuses more goods than the source invoice still has to give back; a refused save leaves
// nothing stored and the screen as it was. A saved return is read back and stays open for the
// next line.
#include "sales/selFAC_DEVOLUCION.h"
#include "sales/selFAC_DEVOLUCION_privado.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "products/EntradaLinea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>

namespace {

// A combo with nothing selected yields an empty code, so the save never extracts a code from text
// that belongs to no item.
QString Codigo_Combo_Grabar(const QComboBox* combo) { return combo->currentIndex() < 0 ? QString() : Codigo_Item(combo->currentText()); }

// Three underscores are the mark of a box without a value; they go to the conversion as an empty
// text, never as digits. Other text passes untrimmed.
QString Numero_Texto(const QString& texto) { return Convierte_Numero_SQL(texto.trimmed() == QLatin1String("___") ? QString() : texto); }

}  // namespace

// Each column is paired with a literal already converted for SQL, so callers must not convert it
// again. The number is read from the label at each call: on a new return the key is right only
// after CORR_Doc has put the drawn number there.
QList<QPair<QString, QString>> selFAC_DEVOLUCION::Llave_Devolucion() const
{
    return {{QStringLiteral("CODIGO_EMPRESA"), Literal_Empresa()},
            {QStringLiteral("CODIGO_SUCURSAL"), Convierte_Texto_SQL(Sucursal_Actual())},
            {QStringLiteral("NUMERO_DEVOLUCION"), Convierte_Numero_SQL(NUMERO_DEVOLUCION->text().trimmed())}};
}

// Runs only when adding, as the first step of the save's chain. It leaves the number in the label,
// where Llave_Devolucion picks it up for the header, the observation and the lines.
bool selFAC_DEVOLUCION::CORR_Doc()
{
    // Drawn inside the save's transaction: an undone save gives the number back.
    const QString numero = Obtiene_Valor(QStringLiteral("Select FA_Correlativo(p_codigo_empresa => ") + Literal_Empresa()
                                         + QStringLiteral(", p_codigo_sucursal => ") + Convierte_Texto_SQL(Sucursal_Actual())
                                         + QStringLiteral(", p_tipo_corr => 'D')"))
                               .trimmed();
    // An empty answer leaves the label untouched and stops the chain before anything is written.
    if (numero.isEmpty()) return false;
    NUMERO_DEVOLUCION->setText(numero);
    return true;
}

// In deletion mode (2) the lines and the observation go before the header that Ejecuta_ABC deletes
// next. In the other modes it answers true so that the chain goes on.
bool selFAC_DEVOLUCION::Elimina_DET()
{
    if (Modo_Forma != 2) return true;
    for (const char* tabla : {"FA_DEVOLUCION_DET", "FA_DEVOLUCION_OBS"})
        if (!Borra_Filas_Documento(QLatin1String(tabla), Llave_Devolucion())) return false;
    return true;
}

// Must follow the header's save, in the same transaction. The first failure returns false, and the
// caller then leaves the transaction unconfirmed.
bool selFAC_DEVOLUCION::Graba_DET()
{
    // Elimina_DET has already removed the children; going on would write an observation for a
    // return that is being deleted.
    if (Modo_Forma == 2) return true;
    const auto llave = Llave_Devolucion();
    // An observation that was never read leaves its box telling nothing about the stored one;
    // without this test an empty box would delete the stored row.
    if (d->obs_leida) {
        // Stored as the rich-text box's own HTML, as every document's observation.
        const bool ok = OBSERVACION_DEVOLUCION->toPlainText().trimmed().isEmpty()
            ? Borra_Filas_Documento(QStringLiteral("FA_DEVOLUCION_OBS"), llave)
            : Graba_Fila_Documento(QStringLiteral("FA_DEVOLUCION_OBS"), llave, {QStringLiteral("OBSERVACION_DEVOLUCION")},
                                   {Convierte_Rich_SQL(OBSERVACION_DEVOLUCION->toHtml())});
        if (!ok) return false;
    }
    // Every line carries the return's context; the database reads the header saved just before.
    QStringList comunes;
    // The key's column names double as parameter names: CODIGO_EMPRESA becomes p_codigo_empresa.
    // Renaming a column in Llave_Devolucion therefore changes these calls too.
    for (const auto& [columna, literal] : llave) comunes << QStringLiteral("p_") + columna.toLower() + QStringLiteral(" => ") + literal;
    comunes << QStringLiteral("p_codigo_cliente => ") + Convierte_Numero_SQL(CODIGO_CLIENTE->text().trimmed())
            << QStringLiteral("p_codigo_moneda => ") + Convierte_Texto_SQL(Codigo_Combo_Grabar(CODIGO_MONEDA))
            << QStringLiteral("p_fecha_devolucion => ") + Literal_Fecha(FECHA_DEVOLUCION)
            << QStringLiteral("p_exportacion => ") + Convierte_Texto_SQL(Codigo_Combo_Grabar(EXPORTACION))
            << QStringLiteral("p_codigo_nivel => ") + Convierte_Texto_SQL(Codigo_Combo_Grabar(CODIGO_NIVEL_PRECIO))
            << QStringLiteral("p_descuento_tran => ") + Convierte_Numero_SQL(DESCUENTO_TRANSACCION->text())
            << QStringLiteral("p_porc_iva => ") + Numero_Texto(d->monedas->PORCENTAJE_IVA[0]->text())
            << QStringLiteral("p_costo_a_devolver => ") + Convierte_Texto_SQL(Codigo_Combo_Grabar(COSTO_A_DEVOLVER))
            << QStringLiteral("p_factura_sucursal => ") + Convierte_Texto_SQL(Codigo_Combo_Grabar(FACTURA_SUCURSAL))
            << QStringLiteral("p_factura_serie => ") + Convierte_Texto_SQL(Codigo_Combo_Grabar(FACTURA_SERIE))
            << QStringLiteral("p_factura_numero => ") + Convierte_Numero_SQL(Numero_Factura_Devolucion());
    const QString encabezado = comunes.join(QStringLiteral(", "));
    // Ten decimals for quantity and percentage. The cell's commas are removed first, so 1,250.5 is
    // formatted from 1250.5.
    const QString diez = QStringLiteral("##############0.0000000000");
    for (int fila = 1; fila <= DETALLE->MaxRows(); ++fila) {
        // The last column carries the mark of a row changed since the read; rows without it are
        // not sent. Rows count from 1. The marks are not cleared here, so after a refused save the
        // same rows are sent again.
        if (Extrae_Codigo_Celda(DETALLE, DETALLE->MaxCols(), fila) != QLatin1String("*")) continue;
        auto texto = [this, fila](int col) { return Convierte_Texto_SQL(Extrae_Codigo_Celda(DETALLE, col, fila).trimmed()); };
        auto numero = [this, fila, &diez](int col) {
            return Convierte_Numero_SQL(Formatea_Texto_Numero(DETALLE->Celda_Texto(col, fila).remove(QLatin1Char(',')), diez));
        };
        // The column numbers are the grid's own: 1 quantity, 2 unit, 3 product, 7 percentage, 9
        // goods state, 19 warehouse and 20 location. Moving a column in the grid means changing
        // them here as well.
        const QString sentencia = QStringLiteral("Select abc_FA_DEVOLUCION_DET(") + encabezado
            + QStringLiteral(", p_codigo_producto => ") + texto(3) + QStringLiteral(", p_codigo_um => ") + texto(2)
            + QStringLiteral(", p_codigo_bodega => ") + texto(19) + QStringLiteral(", p_codigo_ubica => ") + texto(20)
            + QStringLiteral(", p_cantidad_um => ") + numero(1) + QStringLiteral(", p_porcentaje_aplicado => ") + numero(7)
            + QStringLiteral(", p_valor_motivo => ") + texto(9) + QLatin1Char(')');
        // The refused line gets the cursor on its quantity, so the user sees which row stopped the
        // save. Activa_Celda takes the row before the column, the reverse of the cell readers
        // above.
        if (!Ejecuta_SQL(sentencia)) {
            Activa_Celda(DETALLE, fila, 1);
            return false;
        }
    }
    return true;
}

// Builds the header's arguments by name from what the screen shows at that moment.
// Graba_Devolucion calls it after CORR_Doc, so a new return already carries its drawn number.
QString selFAC_DEVOLUCION::Parametros_ABC() const
{
    QStringList p;
    for (const auto& [columna, literal] : Llave_Devolucion()) p << QStringLiteral("p_") + columna.toLower() + QStringLiteral(" => ") + literal;
    auto parametro = [&p](const char* nombre, const QString& literal) { p << QStringLiteral("p_") + QLatin1String(nombre) + QStringLiteral(" => ") + literal; };
    parametro("fecha_devolucion", Literal_Fecha(FECHA_DEVOLUCION));
    // The return keeps no accounting date.
    parametro("fecha_contabilidad", QStringLiteral("Null"));
    parametro("costo_a_devolver", Convierte_Texto_SQL(Codigo_Combo_Grabar(COSTO_A_DEVOLVER)));
    parametro("factura_sucursal", Convierte_Texto_SQL(Codigo_Combo_Grabar(FACTURA_SUCURSAL)));
    parametro("factura_numero", Convierte_Numero_SQL(Numero_Factura_Devolucion()));
    parametro("factura_serie", Convierte_Texto_SQL(Codigo_Combo_Grabar(FACTURA_SERIE)));
    parametro("exportacion", Convierte_Texto_SQL(Codigo_Combo_Grabar(EXPORTACION)));
    parametro("porcentaje_iva", Numero_Texto(d->monedas->PORCENTAJE_IVA[0]->text()));
    parametro("descuento_cliente", Numero_Texto(DESCUENTO_CLIENTE->text()));
    parametro("descuento_dispositivo", Numero_Texto(DESCUENTO_DISPOSITIVO->text()));
    parametro("descuento_transaccion", Numero_Texto(DESCUENTO_TRANSACCION->text()));
    parametro("codigo_cliente", Numero_Texto(CODIGO_CLIENTE->text()));
    parametro("codigo_nivel_precio", Convierte_Texto_SQL(Codigo_Combo_Grabar(CODIGO_NIVEL_PRECIO)));
    parametro("codigo_vendedor", Convierte_Texto_SQL(CODIGO_VENDEDOR->text().trimmed()));
    parametro("codigo_moneda", Convierte_Texto_SQL(Codigo_Combo_Grabar(CODIGO_MONEDA)));
    parametro("tasa_cliente", Numero_Texto(d->monedas->TASA_CLIENTE->text()));
    parametro("tasa_moneda_base", Numero_Texto(d->monedas->TASA_MONEDA_BASE->text()));
    parametro("tasa_dolar", Numero_Texto(d->monedas->TASA_DOLAR->text()));
    return p.join(QStringLiteral(", "));
}

void selFAC_DEVOLUCION::Botones_ButtonClick(const QString& clave)
{
    // Tests the buttons only up to Mantenimiento: a disabled state of that container itself, or of
    // anything above it, does not count here.
    if (!Botones->isEnabledTo(Mantenimiento)) return;
    if (clave == QLatin1String("Cancelar")) {
        Registros_ItemClick(Registros->Seleccionado());
        Consulta_Registro();
        return;
    }
    // Only adding (1), deleting (2) and modifying (3) have something to save; in another mode
    // Aceptar does nothing.
    if (clave != QLatin1String("Aceptar") || Modo_Forma < 1 || Modo_Forma > 3) return;
    Graba_Devolucion();
}

void selFAC_DEVOLUCION::Graba_Devolucion()
{
    // A field being left finishes first (the product's lookup, a quantity cell being typed).
    DETALLE->Termina_Edicion();
    // Must be read before the focus moves on the next line: leaving the box runs the product's
    // lookup, and afterwards the box no longer has the focus.
    const bool producto_resuelto = PRODUCTO->hasFocus();
    Pestanas->setFocus();
    // Checked before the mode is looked at, so it stops deletions too. Otherwise Numero_Texto
    // would turn the mark into an empty rate and the save would go on without one.
    if (d->monedas->PORCENTAJE_IVA[0]->text() == QLatin1String("___")) {
        Muestra_Error(QStringLiteral("Se detectó que no ha definido el IMPUESTO QUE IDENTIFICA EL IVA por lo que no podrá continuar hasta que "
                                     "lo defina en GENERALES --> PARAMETROS --> FACTURACION"));
        return;
    }
    const int modo = Modo_Forma;
    QString mensaje;
    if (modo == 2) {
        if (!Confirma_Eliminar_Documento(QStringLiteral("el ") + d->lblNUMERO_DEVOLUCION->text().toLower(), NUMERO_DEVOLUCION->text()))
            return;
        CANTIDAD->clear();
    } else {
        // Valida_Requerido answers true when the field is missing, and the chain stops at the
        // first one, so one complaint is made at a time.
        if (Valida_Requerido(FECHA_DEVOLUCION, nullptr, 0, false, mensaje, false)
            || Valida_Requerido(COSTO_A_DEVOLVER, nullptr, 0, false, mensaje, false))
            return;
        // The source invoice is demanded only of a new return, and only when the company's
        // parameter is other than O; an empty parameter demands it as well. When modifying, the
        // query is not even run.
        if (modo == 1
            && Obtiene_Valor(QStringLiteral("Select FACTURA_EN_DEVOLUCION From FA_PARAMETRO Where CODIGO_EMPRESA = ") + Literal_Empresa())
                       .trimmed()
                   != QLatin1String("O")
            && (Valida_Requerido(FACTURA_SERIE, Pestanas, 1, false, mensaje, false)
                || Valida_Requerido(FACTURA_NUMERO, Pestanas, 1, false, mensaje, false)
                || Valida_Requerido(FACTURA_SUCURSAL, Pestanas, 1, false, mensaje, false)))
            return;
        // The number after Pestanas is the tab that holds the field: 1 the sale, 3 the amounts, 0
        // the goods.
        if (Valida_Requerido(CODIGO_VENDEDOR, Pestanas, 1, false, mensaje, false)
            || Valida_Requerido(CODIGO_CLIENTE, Pestanas, 1, false, mensaje, false)
            || Valida_Requerido(CODIGO_MONEDA, Pestanas, 3, false, mensaje, false))
            return;
        // A product still typed becomes a line first: its goods state is needed.
        if (!PRODUCTO->text().trimmed().isEmpty()) {
            // Once is enough: leaving the box has looked it up (and said so when it was not found).
            if (!producto_resuelto) d->entrada->Resuelve_Producto();
            if (Valida_Requerido(VALOR_MOTIVO_DET, Pestanas, 0, false, mensaje, false)) return;
        }
        // The step decides what becomes of the entry: Detiene abandons the save, Agrega and
        // Reemplaza put the line in the grid before anything is written, and another result saves
        // without a new line.
        const Paso_Linea paso = Paso_Entrada_Linea(PRODUCTO, UM, CANTIDAD, Producto_Actual, [] {}, [this] { Pestanas->setCurrentIndex(0); });
        if (paso == Paso_Linea::Detiene) return;
        // Set before Linea_Grid runs; a replacement keeps the unit already current.
        if (paso == Paso_Linea::Agrega) UM_Actual = UM->text().trimmed();
        if (paso == Paso_Linea::Agrega || paso == Paso_Linea::Reemplaza)
            Linea_Grid(paso == Paso_Linea::Reemplaza, QString(), QString(), QString(), QString(), true);
    }
    // A refused save gives the drawn number back: the screen shows the preview again.
    const QString mostrado = NUMERO_DEVOLUCION->text();
    // Declared outside the block so that the transaction has ended, confirmed or not, before the
    // screen is put right.
    bool grabado = false;
    {
        Transaccion transaccion;
        if (!transaccion.Abierta()) return;
        // The order matters: number, children of a deletion, header, then observation and lines,
        // and the confirmation last. Each step runs only if the one before succeeded, so a refused
        // line is never confirmed with its header.
        grabado = (modo != 1 || CORR_Doc()) && Elimina_DET() && Ejecuta_ABC(Modo_Forma, QStringLiteral("FA_DEVOLUCION_ENC"), Parametros_ABC())
            && Graba_DET() && transaccion.Confirma();
    }
    if (!grabado) {
        NUMERO_DEVOLUCION->setText(mostrado);
        return;
    }
    // The number is read from the label again because CORR_Doc may have replaced the preview held
    // in mostrado.
    Despues_Grabar_Devolucion(modo, NUMERO_DEVOLUCION->text().trimmed());
}

void selFAC_DEVOLUCION::Despues_Grabar_Devolucion(int modo, const QString& numero)
{
    // The list's dates widen so that the saved return is listed; the list is filled below.
    if (modo == 1 || modo == 3) d->filtros->Incluye_Fecha(FECHA_DEVOLUCION->date());
    Asigna_Tag_Control(NUMERO_DEVOLUCION, numero);
    Muestra_Documento_Grabado(*this, modo, numero, d->filtros->Primera(), [this, &numero] { NUMERO_DEVOLUCION->setText(numero); });
    // After a deletion there is no return left to receive another line.
    if (modo == 2) return;
    // The goods' tab comes up first because the goods state box, where the next entry starts, sits
    // on it.
    Pestanas->setCurrentIndex(0);
    VALOR_MOTIVO_DET->setFocus();
}
