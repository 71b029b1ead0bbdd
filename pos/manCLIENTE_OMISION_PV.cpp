/*
 * Lays out the editor of the defaults for new customers on the shared form and connects two of its
 * codes to the store's pick lists. The constructor creates the titles and fields, places the
 * buttons, names the required fields and only then sets the starting state. Lee_Variables passes
 * the reading of the saved settings on to the store's own function.
 */
#include "pos/manCLIENTE_OMISION_PV.h"

#include "frame/forms/FormaLista.h"
#include "frame/ui/Entradas.h"
#include "pos/FUN_PV_CLIENTE_OMISION.h"
#include "pos/lisMONEDA_PV.h"
#include "pos/lisNIVEL_PRECIO_PV.h"

#include <QLineEdit>

namespace {

// The till keeps one instance of each list, with the search the user left in it.
template <typename Lista> bool Elige(QWidget*, QStringList& valores) { return Elige_De_Lista(Lista_Unica<Lista>(), valores); }

}  // namespace

manCLIENTE_OMISION_PV::manCLIENTE_OMISION_PV(QWidget* parent)
    : FormaClienteOmision(QStringLiteral("manCLIENTE_OMISION_PV"), QStringLiteral("PV_CLIENTE_OMISION"), 8385, 2340, parent)
{
    Agrega_Titulo(QStringLiteral("lblFACTURAS"), QStringLiteral("Información para facturas"), 60, 1845, 1950, 3050);
    Agrega_Titulo(QStringLiteral("lblCASIFICACION"), QStringLiteral("Categoría"), 3510, 765, 4320, 8250);

    const QStringList si_no{QStringLiteral("S: Si"), QStringLiteral("N: No")};
    Opciones_Numero descuento;
    // Three decimals and a length of 7 leave room for 100.000.
    descuento.decimales = 3;
    // Created in the tab order.
    QComboBox* exento = Agrega_Combo("EXENTO_IVA", "Exento IVA :", si_no, 180, 450, 1395, 630, 1395);
    QComboBox* iva = Agrega_Combo("IVA_EN_PRECIO", "IVA en precio :", si_no, 1620, 450, 1425, 630, 1425);
    QComboBox* cheques = Agrega_Combo("PAGA_EN_CHEQUES", "Maneja cheque :", si_no, 180, 990, 1395, 1170, 1395);
    QLineEdit* porcentaje = Agrega_Numero("DESCUENTO_CLIENTE", "% Descuento :", descuento, 7, 1620, 990, 1200, 1395);
    QLineEdit* moneda = Agrega_Codigo("CODIGO_MONEDA", "Moneda :",
                                      "Select DESCRIPCION_MONEDA From PV_MONEDA Where CODIGO_EMPRESA = $1 And CODIGO_MONEDA = $2",
                                      Elige<lisMONEDA_PV>, 3720, 450, 4515, 660, 285, 4590, 3645);
    // No pointer is kept, because the price level is the one field left out of the required ones
    // below.
    Agrega_Codigo("CODIGO_NIVEL_PRECIO", "Nivel de precio :",
                  "Select DESCRIPCION_NIVEL_PRECIO From PV_NIVEL_PRECIO Where CODIGO_EMPRESA = $1 And CODIGO_NIVEL_PRECIO = $2",
                  Elige<lisNIVEL_PRECIO_PV>, 3720, 990, 4515, 1200, 285, 4590, 3645);

    Coloca_Botones(5700, 1680, 2520);
    Requeridos({exento, iva, cheques, porcentaje, moneda});
    // Comes last, when every field it may have to reset exists.
    Estado_Inicial();
}

void manCLIENTE_OMISION_PV::Lee_Variables() { Lee_Cliente_Omision_PV(); }
