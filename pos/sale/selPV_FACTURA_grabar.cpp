// Saving the shown transaction: its customer, its header through the store's procedure (which
// numbers a new order inside the save), its device discount code, its observation and its changed
// lines, all in one database transaction; then the transaction read back and left in modify mode.
// Also the customer looked up by its tax identity or its code.
#include "pos/sale/selPV_FACTURA.h"

#include "documents/PagosVenta.h"
#include "documents/PiezasDocumento.h"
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
#include "masters/FormaClienteOmision.h"
#include "pos/sale/selPV_FACTURA_privado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// While the first IVA percentage box shows this text, Acepta refuses both saving and deleting.
const QString Sin_IVA = QStringLiteral("___");

// With nothing selected the result is an empty code, so the text left in the combo is never parsed
// for one.
QString Codigo_Combo(const QComboBox* combo) { return combo->currentIndex() < 0 ? QString() : Codigo_Item(combo->currentText()); }

}  // namespace

// Column names paired with values already written as SQL literals, ready to be joined into a
// statement. The number is read from its box at each call, so the rows keyed by it must be written
// after Graba_Transaccion has put the order's number there.
QList<QPair<QString, QString>> selPV_FACTURA::Llave() const
{
    return {{QStringLiteral("CODIGO_EMPRESA"), Literal_Empresa()},
            {QStringLiteral("CODIGO_SUCURSAL"), Literal_Sucursal()},
            {QStringLiteral("SECUENCIA_INGRESO"), Convierte_Numero_SQL(SECUENCIA_INGRESO->text().trimmed())}};
}

// ---------------------------------------------------------------------------------------------
// The customer

void selPV_FACTURA::Datos_Cliente(const QString& previo, const QString& nuevo, const QString& tipo)
{
    Q_UNUSED(previo);
    // The flag marks the boxes as being filled by the program. A call that arrives while it is up
    // returns at once, so clearing one identity box below cannot start a second lookup.
    if (Leyendo_Datos) return;
    Leyendo_Datos = true;
    // With tipo "1" the value in nuevo is a tax identity; with any other tipo it is a customer
    // code. The opposite box is emptied first and refilled from the row found, so a failed lookup
    // leaves only the identity that was typed.
    const bool por_nit = tipo == QLatin1String("1");
    if (por_nit) CODIGO_CLIENTE->clear();
    else NIT_CLIENTE->clear();
    Agrega_SQL(QStringLiteral("Select NOMBRE_FACTURA"));
    Agrega_SQL(QStringLiteral("     , DIRECCION_FACTURA"));
    Agrega_SQL(QStringLiteral("     , DESCUENTO_CLIENTE"));
    Agrega_SQL(QStringLiteral("     , CODIGO_MONEDA"));
    Agrega_SQL(QStringLiteral("     , CODIGO_NIVEL_PRECIO"));
    // The sixth column is the identity that was not typed. Asigna_CLIENTE reads the columns by
    // position, so the order of this list and the reads there must change together.
    Agrega_SQL(por_nit ? QStringLiteral("     , CODIGO_CLIENTE") : QStringLiteral("     , Rtrim(NIT_CLIENTE)"));
    Agrega_SQL(QStringLiteral("     , TELEFONO_CLIENTE"));
    Agrega_SQL(QStringLiteral("  From PV_CLIENTE"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    // The code box takes digits only; it is compared as the number it is.
    Agrega_SQL(por_nit ? QStringLiteral("   And NIT_CLIENTE     = ") + Convierte_Texto_SQL(nuevo.trimmed())
                       : QStringLiteral("   And CODIGO_CLIENTE     = ") + Convierte_Numero_SQL(nuevo.trimmed()));
    // An emptied field is looked up as Null and finds nothing.
    if (Abre_Consulta(QString())) {
        Asigna_CLIENTE(tipo);
    } else {
        // No such customer: everything that came from the previous one is emptied, so its name,
        // discount, currency and price level cannot stay under the new identity.
        for (QLineEdit* caja : {NOMBRE_FACTURA, DIRECCION_FACTURA, TELEFONO_CLIENTE}) caja->clear();
        desCLIENTE->clear();
        DESCUENTO_CLIENTE->setText(QStringLiteral("0.000"));
        Asigna_Tag_Control(Monedas->MON_CLIENTE, QString());
        for (QComboBox* combo : {Monedas->MON_CLIENTE, Monedas->CODIGO_MONEDA, CODIGO_NIVEL_PRECIO}) combo->setCurrentIndex(-1);
    }
    // Runs for a customer found or not, once CODIGO_CLIENTE holds its final value, because the
    // device is searched by that box. It is still under the flag, which comes down last.
    Datos_Dispositivo(QString());
    Leyendo_Datos = false;
}

// Shows the discount device of the customer in CODIGO_CLIENTE. The labels are emptied before the
// query, so a customer without a device leaves them blank.
void selPV_FACTURA::Datos_Dispositivo(const QString& identificador)
{
    for (QLabel* lbl : DESCRIPCION) lbl->clear();
    Agrega_SQL(QStringLiteral("Select TIPO_DISPOSITIVO"));
    Agrega_SQL(QStringLiteral("     , DEDO_HUELLA"));
    Agrega_SQL(QStringLiteral("     , MANO_HUELLA"));
    Agrega_SQL(QStringLiteral("  From PV_CLIENTE_DESCUENTO"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA   = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_CLIENTE   = ") + Convierte_Numero_SQL(CODIGO_CLIENTE->text().trimmed()));
    // Without an identifier the search is by customer alone and the first row returned is
    // described; with one, only the device of that discount code matches.
    if (!identificador.isEmpty()) Agrega_SQL(QStringLiteral("And CODIGO_DESCUENTO = ") + Convierte_Texto_SQL(identificador));
    if (Abre_Consulta(QString())) Descuentos->Describe_Dispositivo(Resultado_BD().Texto(1), Resultado_BD().Texto(2), Resultado_BD().Texto(3));
}

// Moves the customer row just opened by Datos_Cliente to the screen. The caller must have opened
// the query and raised Leyendo_Datos.
void selPV_FACTURA::Asigna_CLIENTE(const QString& tipo)
{
    // All seven values are copied before any box is touched, so nothing that a box's change sets
    // off can replace the open result halfway through.
    const QString nombre = Resultado_BD().Texto(1), direccion = Resultado_BD().Texto(2), descuento = Resultado_BD().Texto(3);
    const QString moneda = Resultado_BD().Texto(4).trimmed(), nivel = Resultado_BD().Texto(5).trimmed();
    const QString identidad = Resultado_BD().Texto(6).trimmed(), telefono = Resultado_BD().Texto(7);
    desCLIENTE->setText(nombre);
    NOMBRE_FACTURA->setText(nombre);
    DIRECCION_FACTURA->setText(direccion);
    DESCUENTO_CLIENTE->setText(Formatea_Texto_Numero(descuento.trimmed(), QStringLiteral("##0.000")));
    // The tag carries the customer's currency only while the boxes are being filled; the last line
    // of the method empties it again.
    Asigna_Tag_Control(Monedas->MON_CLIENTE, moneda);
    Selecciona_Codigo(CODIGO_NIVEL_PRECIO, nivel);
    // The identity goes to the box that was not typed in, by the same tipo that chose the sixth
    // column.
    if (tipo == QLatin1String("1")) CODIGO_CLIENTE->setText(identidad);
    else NIT_CLIENTE->setText(identidad);
    TELEFONO_CLIENTE->setText(telefono);
    Selecciona_Codigo(Monedas->MON_CLIENTE, moneda);
    Selecciona_Codigo(Monedas->CODIGO_MONEDA, moneda);
    Asigna_Tag_Control(Monedas->MON_CLIENTE, QString());
}

// Checks the customer of the sale and, when its data is to be kept, updates or inserts its
// PV_CLIENTE row. False stops the save. Acepta calls it inside its transaction, so a customer
// written here is undone with a sale that fails later.
bool selPV_FACTURA::Cliente_Nuevo()
{
    QString mensaje;
    // A blank currency takes the default before the check below, which then stops only when the
    // default selects nothing either.
    if (Monedas->CODIGO_MONEDA->currentIndex() < 0) Selecciona_Codigo(Monedas->CODIGO_MONEDA, Omision_CODIGO_MONEDA.trimmed());
    // Either identity is enough: the tax identity is demanded only when both boxes are empty and
    // the first tab has been read. Valida_Requerido answers true when the value is missing, hence
    // the return of false.
    if (NIT_CLIENTE->text().trimmed().isEmpty() && CODIGO_CLIENTE->text().trimmed().isEmpty() && Leida_Tab1
        && Valida_Requerido(NIT_CLIENTE, FAC_FACTURA_PV, 1, false, mensaje, false))
        return false;
    if (Valida_Requerido(Monedas->CODIGO_MONEDA, FAC_FACTURA_PV, 4, false, mensaje, true)) return false;
    // An empty tag on the phone box means there is no customer data to store: PV_CLIENTE is left
    // alone, the name is not demanded, and the save goes on.
    if (Tag_Control(TELEFONO_CLIENTE).isEmpty()) return true;
    if (Valida_Requerido(NOMBRE_FACTURA, FAC_FACTURA_PV, 1, false, mensaje, false)) return false;
    const QString empresa = Literal_Empresa(), nit = Convierte_Texto_SQL(NIT_CLIENTE->text().trimmed());
    // An empty code counts as 0, the code the insert below gives. A tax identity typed without a
    // code is inserted with 0 on the first save; the next save looks for the same identity with 0,
    // finds that row and updates it instead of inserting another.
    const QString codigo = Convierte_Numero_SQL(CODIGO_CLIENTE->text().trimmed().isEmpty() ? QStringLiteral("0") : CODIGO_CLIENTE->text().trimmed());
    const QString nombre = Convierte_Texto_SQL(NOMBRE_FACTURA->text()), direccion = Convierte_Texto_SQL(DIRECCION_FACTURA->text());
    const QString telefono = Convierte_Texto_SQL(TELEFONO_CLIENTE->text());
    Agrega_SQL(QStringLiteral("Select CODIGO_CLIENTE from PV_CLIENTE"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + empresa);
    Agrega_SQL(QStringLiteral("   And NIT_CLIENTE    = ") + nit);
    Agrega_SQL(QStringLiteral("   And CODIGO_CLIENTE = ") + codigo);
    if (Existen_Registros(QString())) {
        Agrega_SQL(QStringLiteral("Update PV_CLIENTE"));
        Agrega_SQL(QStringLiteral("   Set NOMBRE_FACTURA      = ") + nombre);
        Agrega_SQL(QStringLiteral("     , DIRECCION_FACTURA   = ") + direccion);
        Agrega_SQL(QStringLiteral("     , TELEFONO_CLIENTE    = ") + telefono);
        Agrega_SQL(QStringLiteral("     , ACTUALIZAR_REGISTRO = 1"));
        Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA      = ") + empresa);
        Agrega_SQL(QStringLiteral("   And NIT_CLIENTE         = ") + nit);
        Agrega_SQL(QStringLiteral("   And CODIGO_CLIENTE      = ") + codigo);
        // The walk-in client is every walk-in sale's: the name typed for one goes on that sale only.
        Agrega_SQL(QStringLiteral("   And Not pv_cliente_generico(NIT_CLIENTE)"));
        return Ejecuta_SQL(QString());
    }
    Agrega_SQL(QStringLiteral("Insert Into PV_CLIENTE"));
    Agrega_SQL(QStringLiteral("     ( CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA, TELEFONO_CLIENTE"));
    Agrega_SQL(QStringLiteral("     , EXENTO_IVA, IVA_EN_PRECIO, DESCUENTO_CLIENTE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, PAGA_EN_CHEQUES"));
    Agrega_SQL(QStringLiteral("     , ACTUALIZAR_REGISTRO)"));
    // The values follow the column list above one by one, with a fixed 0 as the customer code. A
    // Select without From gives exactly one row.
    Agrega_SQL(QStringLiteral("Select ") + empresa + QStringLiteral(", ") + nit + QStringLiteral(", 0, ") + nombre + QStringLiteral(", ") + direccion
               + QStringLiteral(", ") + telefono);
    // What the screen does not ask of a new customer comes from the form's default values, in the
    // order of the second line of columns.
    Agrega_SQL(QStringLiteral("     , ") + Convierte_Texto_SQL(Omision_EXENTO_IVA.trimmed()) + QStringLiteral(", ")
               + Convierte_Texto_SQL(Omision_IVA_EN_PRECIO.trimmed()) + QStringLiteral(", ")
               + Convierte_Numero_SQL(Omision_DESCUENTO_CLIENTE.trimmed()) + QStringLiteral(", ")
               + Convierte_Texto_SQL(Omision_CODIGO_MONEDA.trimmed()) + QStringLiteral(", ")
               + Convierte_Texto_SQL(Omision_CODIGO_NIVEL_PRECIO.trimmed()) + QStringLiteral(", ")
               + Convierte_Texto_SQL(Omision_PAGA_EN_CHEQUES.trimmed()));
    Agrega_SQL(QStringLiteral("     , 1"));
    if (!Ejecuta_SQL(QString())) return false;
    // The box must show the code just inserted, since the header and the lines send it. The flag
    // keeps the change from being taken for a typed code, and its earlier value is restored rather
    // than lowered, in case the caller had it up.
    const bool antes = Leyendo_Datos;
    Leyendo_Datos = true;
    CODIGO_CLIENTE->setText(QStringLiteral("0"));
    Leyendo_Datos = antes;
    return true;
}

// ---------------------------------------------------------------------------------------------
// The save

bool selPV_FACTURA::Graba_DET()
{
    // In a deletion the header's procedure is the only write; there is no detail to save.
    if (Modo_Forma == 2) return true;
    // A tab that has not been read is skipped. Its empty box would otherwise pass for an erased
    // code and delete the stored row.
    if (Leida_Tab2) {
        // A code goes with a discount: at zero the code is dropped, and the branch below then
        // deletes its row.
        if (Numero_Mostrado(DESCUENTO_DISPOSITIVO->text()) == 0) CODIGO_DESCUENTO->clear();
        const bool hecho = CODIGO_DESCUENTO->text().trimmed().isEmpty()
            ? Borra_Filas_Documento(QStringLiteral("PV_FACTURA_DESCUENTO"), Llave())
            : Graba_Fila_Documento(QStringLiteral("PV_FACTURA_DESCUENTO"), Llave(), {QStringLiteral("CODIGO_DESCUENTO")},
                                   {Convierte_Texto_SQL(CODIGO_DESCUENTO->text().trimmed())});
        if (!hecho) return false;
    }
    // The same rule for the observation's tab. Emptiness is judged on the plain text, because
    // toHtml() returns markup even for an empty box and would never look empty.
    if (Leida_Tab5) {
        // Kept as the rich-text box's own HTML.
        const bool hecho = OBSERVACION_FACTURA->toPlainText().trimmed().isEmpty()
            ? Borra_Filas_Documento(QStringLiteral("PV_FACTURA_OBS"), Llave())
            : Graba_Fila_Documento(QStringLiteral("PV_FACTURA_OBS"), Llave(), {QStringLiteral("OBSERVACION_FACTURA")},
                                   {Convierte_Rich_SQL(OBSERVACION_FACTURA->toHtml())});
        if (!hecho) return false;
    }
    // The lines changed on screen; the database prices each one.
    const QString comunes = QStringLiteral("p_codigo_empresa => ") + Literal_Empresa() + QStringLiteral(", p_codigo_sucursal => ")
        + Literal_Sucursal() + QStringLiteral(", p_secuencia_ingreso => ") + Convierte_Numero_SQL(SECUENCIA_INGRESO->text().trimmed())
        + QStringLiteral(", p_nit_cliente => ") + Convierte_Texto_SQL(NIT_CLIENTE->text().trimmed()) + QStringLiteral(", p_codigo_cliente => ")
        + Convierte_Numero_SQL(CODIGO_CLIENTE->text().trimmed()) + QStringLiteral(", p_codigo_moneda => ")
        + Convierte_Texto_SQL(PanelMonedas::Codigo(Monedas->CODIGO_MONEDA)) + QStringLiteral(", p_codigo_nivel => ")
        + Convierte_Texto_SQL(Codigo_Combo(CODIGO_NIVEL_PRECIO)) + QStringLiteral(", p_descuento_tran => ")
        + Convierte_Numero_SQL(DESCUENTO_TRANSACCION->text());
    // Grid rows count from 1. An asterisk in column 19 marks a changed line; the others are not
    // sent, so the database does not price them again.
    for (int fila = 1; fila <= DETALLE->MaxRows(); ++fila) {
        if (DETALLE->Celda_Texto(19, fila) != QLatin1String("*")) continue;
        // Thousands commas are removed before the number is formatted with ten decimals: "1,250.5"
        // becomes "1250.5" and is sent as 1250.5000000000.
        const QString cantidad = Formatea_Texto_Numero(DETALLE->Celda_Texto(1, fila).remove(QLatin1Char(',')),
                                                       QStringLiteral("##############0.0000000000"));
        const QString producto = DETALLE->Celda_Texto(3, fila).trimmed();
        const QString um = DETALLE->Celda_Texto(2, fila).trimmed();
        // The authorisation belongs to one product in one unit. Only a line matching both carries
        // it; the same product in another unit is sent with Null.
        const bool autorizada = !Autorizacion_Producto.isEmpty() && producto == Producto_Autorizado && um == UM_Autorizada;
        // Every parameter, Null where there is none: a call that leaves one to its default makes
        // the server read the function's defaults back at every call.
        const QString llamada = QStringLiteral("Select abc_PV_FACTURA_DET(") + comunes + QStringLiteral(", p_codigo_producto => ")
            + Convierte_Texto_SQL(producto) + QStringLiteral(", p_codigo_um => ")
            + Convierte_Texto_SQL(um) + QStringLiteral(", p_cantidad_um => ")
            + Convierte_Numero_SQL(cantidad) + QStringLiteral(", p_corr_ingreso => ")
            + Convierte_Numero_SQL(DETALLE->Celda_Texto(18, fila).trimmed()) + QStringLiteral(", p_descuento_producto => ")
            + Convierte_Numero_SQL(DETALLE->Celda_Texto(9, fila).trimmed()) + QStringLiteral(", p_autorizacion => ")
            + (autorizada ? Convierte_Texto_SQL(Autorizacion_Producto) : QStringLiteral("Null")) + QLatin1Char(')');
        // The first refused line ends the loop with the cursor on its quantity. The false makes
        // Acepta leave without confirming, so the header and the lines already sent are undone
        // too.
        if (!Ejecuta_SQL(llamada)) {
            Activa_Celda(DETALLE, fila, 1);
            return false;
        }
    }
    // The reservation goes last, once the lines have been sent, and its failure undoes the save
    // like that of a line.
    return Graba_Reserva();
}

// Builds one call to the header's procedure piece by piece and leaves the order's number in its
// box. It must run inside Acepta's transaction and before Graba_DET.
bool selPV_FACTURA::Graba_Transaccion()
{
    const int modo = Modo_Forma;
    Agrega_SQL(QStringLiteral("Select abc_PV_FACTURA_ENC(p_modo_abc => ") + QString::number(modo));
    Agrega_SQL(QStringLiteral("     , p_codigo_empresa => ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("     , p_codigo_sucursal => ") + Literal_Sucursal());
    Agrega_SQL(QStringLiteral("     , p_secuencia_ingreso => ") + Convierte_Numero_SQL(SECUENCIA_INGRESO->text().trimmed()));
    // A deletion sends just the mode and the key; the screen's values matter only when there is a
    // header to write.
    if (modo != 2) {
        Agrega_SQL(QStringLiteral("     , p_codigo_punto_venta => ") + Convierte_Texto_SQL(Punto_Venta_Actual()));
        Agrega_SQL(QStringLiteral("     , p_fecha_factura => ") + Literal_Fecha(FECHA_FACTURA));
        Agrega_SQL(QStringLiteral("     , p_porcentaje_iva => ") + Convierte_Numero_SQL(Monedas->PORCENTAJE_IVA[0]->text()));
        Agrega_SQL(QStringLiteral("     , p_descuento_cliente => ") + Convierte_Numero_SQL(DESCUENTO_CLIENTE->text()));
        Agrega_SQL(QStringLiteral("     , p_descuento_dispositivo => ") + Convierte_Numero_SQL(DESCUENTO_DISPOSITIVO->text()));
        Agrega_SQL(QStringLiteral("     , p_descuento_transaccion => ") + Convierte_Numero_SQL(DESCUENTO_TRANSACCION->text()));
        Agrega_SQL(QStringLiteral("     , p_nit_cliente => ") + Convierte_Texto_SQL(NIT_CLIENTE->text().trimmed()));
        Agrega_SQL(QStringLiteral("     , p_codigo_cliente => ") + Convierte_Numero_SQL(CODIGO_CLIENTE->text().trimmed()));
        Agrega_SQL(QStringLiteral("     , p_codigo_nivel_precio => ") + Convierte_Texto_SQL(Codigo_Combo(CODIGO_NIVEL_PRECIO)));
        Agrega_SQL(QStringLiteral("     , p_codigo_vendedor => ") + Convierte_Texto_SQL(CODIGO_VENDEDOR->text().trimmed()));
        Agrega_SQL(QStringLiteral("     , p_codigo_moneda => ") + Convierte_Texto_SQL(PanelMonedas::Codigo(Monedas->CODIGO_MONEDA)));
        Agrega_SQL(QStringLiteral("     , p_tasa_cliente => ") + Convierte_Numero_SQL(Monedas->TASA_CLIENTE->text()));
        Agrega_SQL(QStringLiteral("     , p_tasa_moneda_base => ") + Convierte_Numero_SQL(Monedas->TASA_MONEDA_BASE->text()));
        Agrega_SQL(QStringLiteral("     , p_tasa_dolar => ") + Convierte_Numero_SQL(Monedas->TASA_DOLAR->text()));
        Agrega_SQL(QStringLiteral("     , p_monto_efectivo => ") + Convierte_Numero_SQL(frmINTEGRACION->MONTO_EFECTIVO->text()));
        Agrega_SQL(QStringLiteral("     , p_nombre_factura => ") + Convierte_Texto_SQL(NOMBRE_FACTURA->text()));
        Agrega_SQL(QStringLiteral("     , p_direccion_factura => ") + Convierte_Texto_SQL(DIRECCION_FACTURA->text()));
        // Every parameter, as the lines' call.
        Agrega_SQL(QStringLiteral("     , p_autorizacion => ")
                   + (Autorizacion_Cliente.isEmpty() ? QStringLiteral("Null") : Convierte_Texto_SQL(Autorizacion_Cliente)));
    }
    // The closing parenthesis completes the call gathered above and runs it.
    if (!Abre_Consulta(QStringLiteral(")"))) return false;
    // The database numbers a new order inside this save.
    SECUENCIA_INGRESO->setText(Resultado_BD().Texto(1).trimmed());
    return true;
}

bool selPV_FACTURA::Graba_Fila_En_Curso()
{
    // A payment or a good taken back still being typed when Enter or Aceptar saves is written
    // first, as leaving its row would; the save re-reads the transaction and would drop it.
    if (Modo_Forma != 3) return true;
    // The page on show decides which grid can hold a row being typed: 7 the payments, 8 the goods
    // taken back. On another page there is nothing pending. Acepta calls this before opening its
    // transaction, so the row is not part of what a failed save undoes.
    if (FAC_FACTURA_PV->currentIndex() == 7) return Pagos->Graba_Fila_En_Curso();
    if (FAC_FACTURA_PV->currentIndex() == 8) {
        // Closing the cell's editor puts the typed value into the grid, where the row is then
        // taken from.
        DEVOLUCION->Termina_Edicion();
        return Graba_Devol(DEVOLUCION->ActiveRow());
    }
    return true;
}

// Runs in three stages: the checks and pending rows, which can still stop without touching the
// header; the writes, in a single transaction; and the screen rebuilt from the database. A return
// in the first two leaves the form filled in, so the user can correct it and try again.
void selPV_FACTURA::Acepta()
{
    // A quantity still being typed into a line (Enter pressed in the cell) is part of the save.
    DETALLE->Termina_Edicion();
    // Checked before the mode is looked at, so it holds back a deletion as well.
    if (Monedas->PORCENTAJE_IVA[0]->text() == Sin_IVA) {
        Muestra_Error(QStringLiteral("Se detectó que no ha definido el IMPUESTO QUE IDENTIFICA EL IVA por lo que no podrá continuar hasta que lo "
                                     "defina en GENERALES --> PARAMETROS --> FACTURACION"));
        return;
    }
    // Kept aside because the form is cleared after the save, while the steps that follow still
    // depend on the mode it began with.
    const int modo = Modo_Forma;
    if (modo == 2) {
        if (!Confirma_Eliminar_Documento(QStringLiteral("el ") + lblSECUENCIA_INGRESO->text().toLower(), SECUENCIA_INGRESO->text())) return;
        CANTIDAD->clear();
    } else {
        QString mensaje;
        // True means the seller is missing. This and the two steps below end the save before a
        // transaction is opened.
        if (Valida_Requerido(CODIGO_VENDEDOR, nullptr, 0, false, mensaje, false)) return;
        if (!Toma_Linea()) return;
        if (!Graba_Fila_En_Curso()) return;
    }
    // Comes before the header is written, since the header takes its cash amount from the
    // payments' form.
    Calcula_Pagos();
    {
        // The block is the life of the transaction: any return before Confirma succeeds undoes the
        // customer, the header and the lines together. Nothing in it should wait for the user.
        Transaccion transaccion;
        if (!transaccion.Abierta()) return;
        // Goes first because inserting a customer changes the code box to 0, and the header sends
        // what that box holds.
        if (modo != 2 && !Cliente_Nuevo()) return;
        // Lowered at each attempt, so a mark left by an earlier save does not count for this one.
        Ir_A_Reserva = false;
        // The order matters: the header gives the number that keys the details, and the
        // confirmation comes only when both have succeeded. A failed confirmation also returns
        // here, with the authorisations kept.
        if (!Graba_Transaccion() || !Graba_DET() || !transaccion.Confirma()) return;
        // Spent by this save; an undone save leaves them unspent for the next attempt.
        Autorizacion_Cliente.clear();
        Autorizacion_Producto.clear();
    }
    // Taken before Limpiar clears the form; from here on this copy identifies the transaction.
    const QString numero = SECUENCIA_INGRESO->text().trimmed();
    if (modo == 1 || modo == 3) {
        // The list's dates follow the saved transaction.
        Filtros->Suspende_Refresco = true;
        // The range is only ever widened, by the end that falls short. With a list from the 5th to
        // the 10th, a transaction of the 12th moves the end to the 12th; one of the 7th changes
        // nothing. Refreshing is suspended meanwhile, as the list is filled once further down.
        if (FECHA_FACTURA->date() < FECHA_I->date()) FECHA_I->setDate(FECHA_FACTURA->date());
        else if (FECHA_FACTURA->date() > FECHA_F->date()) FECHA_F->setDate(FECHA_FACTURA->date());
        Filtros->Suspende_Refresco = false;
    }
    Asigna_Tag_Control(SECUENCIA_INGRESO, numero);
    Limpiar();
    if (!Compara_Columnas(Registros)) Datos_seleccion();
    // The saved transaction must pass the list's own filter, so orders are switched on before the
    // condition is built. The signal is blocked so that the tick does not act as the user's click.
    if (!Pedido->isChecked()) {
        const QSignalBlocker bloqueo(Pedido);
        Pedido->setChecked(true);
    }
    Condicion_Forma = Cond_seleccion();
    {
        // Blocked so that filling the list does not announce selections of its own; the record is
        // read by the explicit click further down.
        const QSignalBlocker bloqueo(Registros);
        Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
    }
    // After a deletion there is no transaction to return to: the first row of the list is shown
    // instead, and the method ends without entering modify mode.
    if (modo == 2) {
        {
            const QSignalBlocker bloqueo(Registros);
            Selecciona_Item(Registros, QString(), 0, false, QStringLiteral("1"));
        }
        Registros_ItemClick(Registros->Seleccionado());
        // Covers a list left empty, or a click that did not leave a record that can be deleted;
        // the form then goes to its query state.
        if (!Boton_Barra(Opciones, QStringLiteral("Eliminar"))->isEnabled() || Registros->Total_Filas() == 0) Consulta_Registro();
        return;
    }
    {
        const QSignalBlocker bloqueo(Registros);
        // The saved transaction is found by its number in the first column, without signals, so it
        // is read once, by the click below.
        Selecciona_Item(Registros, numero, 0, true, QString());
    }
    Modo_Forma = 4;
    SECUENCIA_INGRESO->setText(numero);
    Registros_ItemClick(Registros->Seleccionado());
    // Set again after the click, which may have changed the box, so that Modificar works on the
    // saved number even if the list has no row for it.
    SECUENCIA_INGRESO->setText(numero);
    // Pressed by code only after the record has been read back, so the user goes on editing what
    // the database stored, such as the prices it gave the lines.
    Opciones_ButtonClick(QStringLiteral("Modificar"));
    Vuelve_A_Reserva();
}
