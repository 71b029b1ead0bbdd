// The customer, the discounts and the totals of the till's transaction screen: what a key in the
// customer's code does to the tax identity shown, the customer's percentage unlocked under the
// store user's discount code, the discount device read into its identifier (which chooses its
// customer), a change of a stored order's currency or device saved at once after a question, and
// the totals read back from the header after the lines changed.
#include "pos/sale/selPV_FACTURA.h"

#include "documents/PiezasDocumento.h"
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "pos/sale/parPWD_PV.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

const QString Formato_Monto_Cliente = QStringLiteral("###,###,###,###,##0.00");
const QString Formato_Porcentaje_Cliente = QStringLiteral("##0.000");

// The events of the customer's and the discounts' boxes that their signals do not carry.
class FiltroCliente final : public QObject {
public:
    explicit FiltroCliente(selPV_FACTURA* forma) : QObject(forma), forma_(forma) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        const auto tipo = evento->type();
        if (objeto == forma_->CODIGO_CLIENTE) {
            // Leaving the code ends its typing: coming back starts a new one.
            if (tipo == QEvent::FocusOut) forma_->Codigo_En_Curso = false;
            if (tipo == QEvent::KeyPress && Es_Caracter(static_cast<QKeyEvent*>(evento))) forma_->CODIGO_CLIENTE_KeyPress();
            return false;
        }
        if (objeto == forma_->DESCUENTO_CLIENTE) {
            if (tipo == QEvent::MouseButtonDblClick) {
                forma_->DESCUENTO_CLIENTE_DblClick();
                return true;
            }
            // A locked percentage takes no key (the number filter would still answer it).
            if (tipo == QEvent::KeyPress && forma_->DESCUENTO_CLIENTE->isReadOnly() && Es_Caracter(static_cast<QKeyEvent*>(evento)))
                return true;
            return false;
        }
        // The name, address and phone to print are selected whole when entered.
        if (tipo == QEvent::FocusIn)
            if (auto* caja = qobject_cast<QLineEdit*>(objeto)) QTimer::singleShot(0, caja, [caja] { Selecciona_Texto(caja); });
        return false;
    }

private:
    // A key that types: a character or the backspace, without Ctrl or Alt.
    static bool Es_Caracter(const QKeyEvent* tecla)
    {
        const QString texto = tecla->text();
        if (texto.size() != 1 || (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
        const char16_t c = texto.at(0).unicode();
        return c >= 32 || c == 8;
    }
    selPV_FACTURA* forma_;
};

}  // namespace

void selPV_FACTURA::Conecta_Cliente()
{
    auto* filtro = new FiltroCliente(this);
    for (QLineEdit* caja : {NOMBRE_FACTURA, DIRECCION_FACTURA, TELEFONO_CLIENTE, CODIGO_CLIENTE}) caja->installEventFilter(filtro);
    // A customer shown by the tax identity typed (or by another transaction) is no code being typed.
    connect(NIT_CLIENTE, &QLineEdit::textChanged, this, [this] {
        if (!Leyendo_Datos) Codigo_En_Curso = false;
    });
    // The customer's percentage: typed only once a code unlocked it, up to 100 with 3 decimals.
    Opciones_Numero porcentaje;
    porcentaje.decimales = 3;
    porcentaje.permite_negativo = true;
    porcentaje.es_porcentaje = true;
    Configura_Numero(DESCUENTO_CLIENTE, porcentaje);
    DESCUENTO_CLIENTE->installEventFilter(filtro);
    DESCUENTO_CLIENTE->setToolTip(QStringLiteral("DblClick=Otorgar descuento a través de contraseña"));
    connect(CODIGO_DESCUENTO, &QLineEdit::textChanged, this, [this] { CODIGO_DESCUENTO_Change(); });
}

// ---------------------------------------------------------------------------------------------
// The customer

void selPV_FACTURA::CODIGO_CLIENTE_KeyPress()
{
    // The first key of a code empties the tax identity, and with it the customer shown; the keys
    // after it go on with the code even when what was typed so far is some customer's code.
    if (!Codigo_En_Curso) NIT_CLIENTE->clear();
    Codigo_En_Curso = true;
}

// ---------------------------------------------------------------------------------------------
// Discounts

void selPV_FACTURA::DESCUENTO_CLIENTE_DblClick()
{
    if (Modo_Forma != 1 && Modo_Forma != 3) {
        Muestra_Error(QStringLiteral("Solo puede solicitar modificar el descuento del cliente cuando esta AGREGANDO o MODIFICANDO"));
        return;
    }
    if (Autoriza_PV(1, this, nullptr, &Autorizacion_Cliente)) DESCUENTO_CLIENTE->setReadOnly(false);
    DESCUENTO_CLIENTE->setFocus();
}

void selPV_FACTURA::CODIGO_DESCUENTO_Change()
{
    const QString consulta = QStringLiteral("Select DESCUENTO_CLIENTE, CODIGO_CLIENTE From PV_CLIENTE_DESCUENTO Where CODIGO_EMPRESA = ")
        + Literal_Empresa() + QStringLiteral(" And CODIGO_DESCUENTO = ") + Convierte_Texto_SQL(CODIGO_DESCUENTO->text());
    // Another device for a stored transaction is saved at once, or the stored one comes back.
    Descuentos->Identificador_Change(
        consulta, [this, consulta] { return Cambio_sensitivo(consulta, QStringLiteral("3")); }, [this] { Asigna_DESCUENTO(); });
}

void selPV_FACTURA::Asigna_DESCUENTO()
{
    const QString porcentaje = Resultado_BD().Texto(1).trimmed(), cliente = Resultado_BD().Texto(2).trimmed();
    ESTADO_DISP->setText(QStringLiteral("Válido"));
    ESTADO_DISP->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255)"));
    DESCUENTO_DISPOSITIVO->setText(Formatea_Texto_Numero(porcentaje, Formato_Porcentaje_Cliente));
    // The device's owner becomes the customer, looked up by its code; a stored transaction being
    // read keeps the customer it was saved with (the code alone would not match the identity shown).
    if (!Leyendo_Datos && CODIGO_CLIENTE->text().trimmed() != cliente) CODIGO_CLIENTE->setText(cliente);
}

bool selPV_FACTURA::Cambio_sensitivo(const QString& Cmd_Select, const QString& Datos_Asigna)
{
    return Cambio_Sensitivo(
        Modo_Forma, Cmd_Select,
        [this, Datos_Asigna] {
            if (Datos_Asigna == QLatin1String("3")) Asigna_DESCUENTO();
            else if (Datos_Asigna == QLatin1String("1") || Datos_Asigna == QLatin1String("2")) Asigna_CLIENTE(Datos_Asigna);
        },
        [this] { Botones_ButtonClick(QStringLiteral("Aceptar")); });
}

// ---------------------------------------------------------------------------------------------
// Currencies and totals

void selPV_FACTURA::CODIGO_MONEDA_Click()
{
    Monedas->Moneda_Click(MONTO_TOTAL->text(), [this] { return Cambio_sensitivo(QString(), QString()); });
}

void selPV_FACTURA::Actualiza_Totales()
{
    Agrega_SQL(QStringLiteral("Select MONTO_TOTAL"));
    Agrega_SQL(QStringLiteral("     , MONTO_BRUTO"));
    Agrega_SQL(QStringLiteral("     , MONTO_DESCUENTO_P"));
    Agrega_SQL(QStringLiteral("     , MONTO_DESCUENTO_C"));
    Agrega_SQL(QStringLiteral("     , MONTO_NETO"));
    Agrega_SQL(QStringLiteral("     , MONTO_IVA"));
    Agrega_SQL(QStringLiteral("  From PV_FACTURA_ENC"));
    Agrega_Condicion();
    if (Abre_Consulta(QString())) {
        QStringList v;
        for (int i = 1; i <= 6; ++i) v << Formatea_Texto_Numero(Resultado_BD().Texto(i).trimmed(), Formato_Monto_Cliente);
        // The list's "Total" column.
        if (ItemLista* item = Registros->Seleccionado()) item->setText(10, v[0]);
        MONTO_TOTAL->setText(v[0]);
        for (int k = 0; k < 5; ++k) Monedas->montos[0][k]->setText(v[1 + k]);
    }
    Calcula_Pagos();
}
