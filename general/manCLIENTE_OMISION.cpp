/*
 * Edits the default values for new clients and keeps a copy of them in global texts.
 * Lee_Cliente_Omision copies the row of GN_CLIENTE_OMISION into the globals, and the form calls it
 * on every refresh. The constructor builds the fields with the helpers of the base form, while
 * this class adds two behaviours: the credit limit loses its separators on entry, and gender and
 * civil status are open only for individuals.
 */
#include "general/manCLIENTE_OMISION.h"

#include "frame/db/Literales.h"
#include "frame/forms/FormaLista.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Sistema.h"
#include "general/lisCLASE_CLIENTE.h"
#include "general/lisCONDICION_PAGO.h"
#include "general/lisMONEDA.h"
#include "general/lisNIVEL_PRECIO.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>


// Shared by whoever includes the header, and kept as text even where the column is a number. They
// hold what the last call of Lee_Cliente_Omision read.
QString Omision_LIMITE_CREDITO_CLIENTE;
QString Omision_UBICACION_CLIENTE;
QString Omision_TIPO_CLIENTE;
QString Omision_CODIGO_CLASE;
QString Omision_CODIGO_CONDICION;
QString Omision_GENERO_PERSONA;
QString Omision_ESTADO_CIVIL;

namespace {

// Gives every list class a plain function of the same signature, which Agrega_Codigo takes as the
// way to open it. The list lives on the stack, so it exists just for the length of the choice.
template <typename Lista> bool Crea(QWidget* padre, QStringList& valores)
{
    Lista lista(padre);
    return Elige_De_Lista(lista, valores);
}

}  // namespace

void Lee_Cliente_Omision()
{
    // Pairs each column with the address of the text that receives it. The globals outlive any
    // form, so the addresses stay valid.
    Lee_Omision(QStringLiteral("GN_CLIENTE_OMISION"),
                {{"LIMITE_CREDITO_CLIENTE", &Omision_LIMITE_CREDITO_CLIENTE},
                 {"EXENTO_IVA", &Omision_EXENTO_IVA},
                 {"IVA_EN_PRECIO", &Omision_IVA_EN_PRECIO},
                 {"UBICACION_CLIENTE", &Omision_UBICACION_CLIENTE},
                 {"TIPO_CLIENTE", &Omision_TIPO_CLIENTE},
                 {"DESCUENTO_CLIENTE", &Omision_DESCUENTO_CLIENTE},
                 {"CODIGO_CLASE", &Omision_CODIGO_CLASE},
                 {"CODIGO_MONEDA", &Omision_CODIGO_MONEDA},
                 {"CODIGO_NIVEL_PRECIO", &Omision_CODIGO_NIVEL_PRECIO},
                 {"CODIGO_CONDICION", &Omision_CODIGO_CONDICION},
                 {"PAGA_EN_CHEQUES", &Omision_PAGA_EN_CHEQUES},
                 {"GENERO_PERSONA", &Omision_GENERO_PERSONA},
                 {"ESTADO_CIVIL", &Omision_ESTADO_CIVIL}});
}

manCLIENTE_OMISION::manCLIENTE_OMISION(QWidget* parent)
    : FormaClienteOmision(QStringLiteral("manCLIENTE_OMISION"), QStringLiteral("GN_CLIENTE_OMISION"), 8385, 4455, parent)
{
    Agrega_Titulo(QStringLiteral("lblFACTURAS"), QStringLiteral("Información para facturas"), 60, 1845, 1950, 3050);
    Agrega_Titulo(QStringLiteral("lblCATEGORIA"), QStringLiteral("Categoría"), 3510, 765, 4320, 8250);

    const QStringList si_no{QStringLiteral("S: Si"), QStringLiteral("N: No")};
    // Two decimals with thousands separators for the limit, as in 1,250.50; three decimals without
    // them for the discount, as in 12.345.
    Opciones_Numero limite;
    limite.decimales = 2;
    limite.miles = true;
    Opciones_Numero descuento;
    descuento.decimales = 3;
    // Created in the tab order.
    LIMITE_CREDITO_CLIENTE = Agrega_Numero("LIMITE_CREDITO_CLIENTE", "Límite crédito :", limite, 20, 210, 450, 660, 2835);
    // On entry the limit drops its thousands separators, so that it can be typed over.
    LIMITE_CREDITO_CLIENTE->installEventFilter(this);
    QComboBox* exento = Agrega_Combo("EXENTO_IVA", "Exento IVA :", si_no, 210, 960, 2835, 1140, 2865);
    QComboBox* iva = Agrega_Combo("IVA_EN_PRECIO", "IVA en precio :", si_no, 210, 1500, 2835, 1680, 2865);
    QComboBox* cheques = Agrega_Combo("PAGA_EN_CHEQUES", "Maneja cheque :", si_no, 210, 2040, 2835, 2220, 2865);
    QComboBox* ubicacion = Agrega_Combo("UBICACION_CLIENTE", "Ubicación :",
                                        {QStringLiteral("L: Local"), QStringLiteral("E: Exportación")}, 210, 2580, 2835, 2760, 2865);
    QLineEdit* porcentaje = Agrega_Numero("DESCUENTO_CLIENTE", "% Descuento :", descuento, 7, 210, 3120, 3330, 2835);

    // In this query and the three like it, $1 is the company and $2 the code typed, so the order
    // of the parameters must be kept.
    QLineEdit* clase = Agrega_Codigo("CODIGO_CLASE", "Clase de cliente:",
                                     "Select DESCRIPCION_CLASE From GN_CLASE_CLIENTE Where CODIGO_EMPRESA = $1 And CODIGO_CLASE = $2",
                                     Crea<lisCLASE_CLIENTE>, 3720, 450, 4515, 660, 255, 4590, 3645);
    QLineEdit* moneda = Agrega_Codigo("CODIGO_MONEDA", "Moneda :",
                                      "Select DESCRIPCION_MONEDA From GN_MONEDA Where CODIGO_EMPRESA = $1 And CODIGO_MONEDA = $2",
                                      Crea<lisMONEDA>, 3720, 960, 4515, 1170, 285, 4590, 3645);
    // The returned field is not kept because the price level is not among the required ones below.
    Agrega_Codigo("CODIGO_NIVEL_PRECIO", "Nivel de precio :",
                  "Select DESCRIPCION_NIVEL_PRECIO From GN_NIVEL_PRECIO Where CODIGO_EMPRESA = $1 And CODIGO_NIVEL_PRECIO = $2",
                  Crea<lisNIVEL_PRECIO>, 3720, 1500, 4515, 1710, 285, 4590, 3645);
    QLineEdit* condicion = Agrega_Codigo(
        "CODIGO_CONDICION", "Condición de pago :",
        "Select DESCRIPCION_CONDICION From GN_CONDICION_PAGO Where CODIGO_EMPRESA = $1 And CODIGO_CONDICION = $2",
        Crea<lisCONDICION_PAGO>, 3720, 2040, 4515, 2250, 285, 4590, 3645);

    // The letter before the colon is the code; TIPO_CLIENTE_Click compares it with I, so the texts
    // must keep that form.
    TIPO_CLIENTE = Agrega_Combo("TIPO_CLIENTE", "Tipo :",
                                {QStringLiteral("I: Persona Individual"), QStringLiteral("E: Empresa privada"),
                                 QStringLiteral("G: Entidad gubernamental")},
                                3720, 2580, 4515, 2760, 4545);
    GENERO_PERSONA = Agrega_Combo("GENERO_PERSONA", "Género :", {QStringLiteral("M: Masculino"), QStringLiteral("F: Femenino")},
                                  3720, 3120, 2205, 3300, 2235);
    ESTADO_CIVIL = Agrega_Combo("ESTADO_CIVIL", "Estado civil :",
                                {QStringLiteral("C: Casado"), QStringLiteral("S: Soltero"), QStringLiteral("O: Otro")}, 6000,
                                3120, 2235, 3300, 2265);
    // Connected after the three combos exist and are filled: inserting the first item into an
    // empty combo already emits currentIndexChanged, and the handler uses the gender and civil
    // status pointers.
    connect(TIPO_CLIENTE, &QComboBox::currentIndexChanged, this, [this] { TIPO_CLIENTE_Click(); });

    Coloca_Botones(5730, 3840, 2520);
    // Gender and civil status are left out because they are closed and empty for companies and
    // government bodies, which could then never be saved.
    Requeridos({LIMITE_CREDITO_CLIENTE, exento, iva, cheques, ubicacion, porcentaje, clase, moneda, condicion, TIPO_CLIENTE});
    Estado_Inicial();
}

void manCLIENTE_OMISION::Estado_Inicial()
{
    // The base resets first. If that changes the type, TIPO_CLIENTE_Click closes both combos, and
    // the lines below open them again; in the reverse order they could stay closed.
    FormaClienteOmision::Estado_Inicial();
    // No type chosen yet: nothing keeps gender and civil status closed.
    GENERO_PERSONA->setEnabled(true);
    ESTADO_CIVIL->setEnabled(true);
}

// Does nothing until the form is loaded. The fields are emptied before the row is read, so no
// value from before the refresh remains in them.
void manCLIENTE_OMISION::Refresh_data()
{
    if (!Cargada()) return;
    Estado_Inicial();
    Leer_Param();
    Modo_Forma = 3;
    // Brings the globals level with the table, so code that takes defaults from them sees the same
    // values as the refreshed form.
    Lee_Cliente_Omision();
}

bool manCLIENTE_OMISION::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == LIMITE_CREDITO_CLIENTE) {
        // An empty limit is skipped, so that merely entering the field does not turn it into 0.00.
        if (evento->type() == QEvent::FocusIn && !LIMITE_CREDITO_CLIENTE->text().isEmpty()) {
            QString texto = LIMITE_CREDITO_CLIENTE->text();
            texto.remove(QLatin1Char(','));
            // For example, 1,250.50 loses its comma and is written back as 1250.50; the format
            // keeps two decimals and at least one digit before the point.
            LIMITE_CREDITO_CLIENTE->setText(Formatea_Texto_Numero(texto, QStringLiteral("##############0.00")));
        }
        // False lets the field go on to handle the event itself, without which it would not take
        // the focus properly. Events of this field do not reach the base filter.
        return false;
    }
    return FormaClienteOmision::eventFilter(objeto, evento);
}

// Runs for changes made by code as well as by the user, since currentIndexChanged is emitted for
// both. With "E: Empresa privada" the code is E, so both combos close and are emptied.
void manCLIENTE_OMISION::TIPO_CLIENTE_Click()
{
    const bool individual = Extrae_Codigo(TIPO_CLIENTE).trimmed() == QLatin1String("I");
    GENERO_PERSONA->setEnabled(individual);
    ESTADO_CIVIL->setEnabled(individual);
    if (!individual) {
        GENERO_PERSONA->setCurrentIndex(-1);
        ESTADO_CIVIL->setCurrentIndex(-1);
    }
}
