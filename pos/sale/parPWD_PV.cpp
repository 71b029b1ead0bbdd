#include "pos/sale/parPWD_PV.h"

#include "frame/db/Conexion.h"
#include "frame/db/Decimal.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

constexpr int Ancho_Diseno = 4995;
constexpr int Alto_Diseno = 1605;
// Without the percentage only the code box stays in view.
constexpr int Alto_Solo_Codigo = 1140;

const QString Ayuda = QStringLiteral("Enter=Registrar contraseña; Escape=Salir sin contraseña.");
const QString Mensaje_Porcentaje = QStringLiteral("Debe ingresar un descuento valido (0% - 100%)");

QFont Fuente_Caja()
{
    QFont fuente(QStringLiteral("Tahoma"));
    fuente.setPointSizeF(20.25);
    return fuente;
}

}  // namespace

parPWD_PV::parPWD_PV(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("parPWD_PV"));
    setWindowTitle(QStringLiteral("Contraseña"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    Imagen = new QLabel(this);
    Imagen->setObjectName(QStringLiteral("Imagen"));
    Imagen->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    Imagen->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    // What the box asks for is named once the mode is known.
    lblPWD = new QLabel(this);
    lblPWD->setObjectName(QStringLiteral("lblPWD"));

    PWD = new QLineEdit(this);
    PWD->setObjectName(QStringLiteral("PWD"));
    lblPWD->setBuddy(PWD);
    PWD->setEchoMode(QLineEdit::Password);
    PWD->setMaxLength(80);
    PWD->setFont(Fuente_Caja());
    PWD->setToolTip(Ayuda);
    // Neither the clipboard nor a context menu may take the code out of the box.
    PWD->setContextMenuPolicy(Qt::NoContextMenu);

    DESCUENTO = new QLineEdit(this);
    DESCUENTO->setObjectName(QStringLiteral("DESCUENTO"));
    DESCUENTO->setFont(Fuente_Caja());
    DESCUENTO->setToolTip(Ayuda);
    Limita_Largo(DESCUENTO, 7);
    Opciones_Numero porcentaje;
    porcentaje.decimales = 3;
    porcentaje.permite_negativo = true;
    porcentaje.es_porcentaje = true;
    Configura_Numero(DESCUENTO, porcentaje);
    lblDESCUENTO = new QLabel(QStringLiteral("% Descuento a aplicar :"), this);
    lblDESCUENTO->setObjectName(QStringLiteral("lblDESCUENTO"));
    lblDESCUENTO->setBuddy(DESCUENTO);

    // Enter and Escape are the window's own (below): the buttons are for the mouse and for Tab.
    auto* botones = new QDialogButtonBox(this);
    Aceptar = botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Cancelar = botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    for (QPushButton* b : {Aceptar, Cancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(Aceptar, &QPushButton::clicked, this, &parPWD_PV::Revisa_Clave);
    connect(Cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* capa = new QGridLayout(this);
    capa->setContentsMargins(Pixeles(60), Pixeles(60), Pixeles(60), Pixeles(60));
    capa->setSpacing(Pixeles(60));
    capa->addWidget(Imagen, 0, 0, 3, 1);
    capa->addWidget(lblPWD, 0, 1, 1, 2);
    capa->addWidget(PWD, 1, 1, 1, 2);
    capa->addWidget(lblDESCUENTO, 2, 1);
    capa->addWidget(DESCUENTO, 2, 2);
    capa->addWidget(botones, 3, 0, 1, 3);
    capa->setColumnStretch(2, 1);
    setTabOrder(PWD, DESCUENTO);
    setTabOrder(DESCUENTO, Aceptar);
    setTabOrder(Aceptar, Cancelar);

    // The window sees Enter and Escape before its boxes.
    Instala_Vista_Previa(this, [this](int& tecla, int shift) {
        if (Es_Enter(tecla, shift, this)) {
            Revisa_Clave();
        } else if (Es_Escape(tecla, shift)) {
            tecla = 0;
            reject();
        }
    });
}

parPWD_PV::~parPWD_PV() = default;

void parPWD_PV::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (cargado_) return;
    cargado_ = true;
    aceptado_ = false;
    // Enter is honoured whatever the caller's mode.
    Modo_Forma = 3;
    modo_ = Desapila_Valor().toInt();
    const QString pide = modo_ == 2 ? QStringLiteral("Código de anulación") : QStringLiteral("Código de descuento del cajero");
    lblPWD->setText(pide + QStringLiteral(" :"));
    PWD->setAccessibleName(pide);
    const bool con_porcentaje = modo_ == 3;
    DESCUENTO->setEnabled(con_porcentaje);
    DESCUENTO->setVisible(con_porcentaje);
    lblDESCUENTO->setVisible(con_porcentaje);
    const int alto = con_porcentaje ? Alto_Diseno : Alto_Solo_Codigo;
    adjustSize();
    setFixedSize(qMax(Pixeles(Ancho_Diseno), sizeHint().width()), qMax(Pixeles(alto), sizeHint().height()));
    PWD->setFocus();
}

bool parPWD_PV::Porcentaje_Valido() const
{
    Decimal valor;
    if (!Lee_Decimal(DESCUENTO->text().trimmed(), valor)) return false;
    // A negative discount would raise the price.
    if (valor.negativo && !Es_Cero(valor)) return false;
    Decimal cien;
    Lee_Decimal(QStringLiteral("100"), cien);
    return Compara_Decimal(valor, cien) <= 0;
}

void parPWD_PV::Revisa_Clave()
{
    if (cerrado_) return;
    // The code travels only as a bound value: it is never part of a statement's text. The database
    // records the check with this computer's name and commits it before it answers, so failures
    // are counted; while the login has too many it refuses, and the frame has shown why. An
    // accepted code comes back as a one-time authorisation, which is what its use takes.
    const QString codigo = PWD->text();
    const bool respondio = Abre_Consulta_Parametros(QStringLiteral("Call PV_REVISA_CODIGO($1::integer, $2, $3, Null, Null)"),
                                                    {modo_, codigo.isEmpty() ? QVariant() : QVariant(codigo),
                                                     Lee_Nombre_Equipo().toUpper()});
    const bool encontrado = respondio && Resultado_BD().Texto(1) == QLatin1String("t");
    const QString autorizacion = encontrado ? Resultado_BD().Texto(2) : QString();
    Resultado_BD().Limpia();
    if (!respondio) {
        reject();
        return;
    }
    if (encontrado) {
        if (modo_ == 3 && !Porcentaje_Valido()) {
            Muestra_Error(Mensaje_Porcentaje);
            DESCUENTO->setFocus();
            return;
        }
        aceptado_ = true;
        if (entrega_) *entrega_ = autorizacion;
        accept();
        return;
    }
    const QString para = modo_ == 2 ? QStringLiteral("anular factura") : QStringLiteral("otorgar descuentos");
    if (Muestra_Confirmacion(QStringLiteral("La contraseña ingresada no corresponde a la autorizada para: ") + para
                                 + QStringLiteral(", Desea intentar nuevamente?"),
                             false)
        == Boton_Si) {
        // The next try starts empty: digits typed after the wrong ones would be wrong again.
        PWD->clear();
        PWD->setFocus();
        return;
    }
    reject();
}

void parPWD_PV::done(int resultado)
{
    if (!cerrado_) {
        cerrado_ = true;
        PWD->clear();
        if (modo_ == 3 && aceptado_) Apila_Valor(DESCUENTO->text());
        Apila_Valor(aceptado_);
    }
    QDialog::done(resultado);
}

bool Autoriza_PV(int modo, QWidget* padre, QString* porcentaje, QString* autorizacion)
{
    Intercambio intercambio;
    Apila_Valor(modo);
    parPWD_PV dialogo(padre);
    dialogo.Entrega_Autorizacion(autorizacion);
    Dialogos().Ejecuta_Modal(dialogo);
    const bool aceptado = Desapila_Valor().toBool();
    if (aceptado && modo == 3) {
        const QString valor = Desapila_Valor().toString();
        if (porcentaje) *porcentaje = valor;
    }
    return aceptado;
}
