// The client form's Inf. Factura tab: tax identities, payment days and exclusive sellers.
#include "general/selCLIENTE_Privado.h"

using namespace Forma_Cliente;

// The lambda takes the combo pointer by reference, so the new combo lands in the member passed to
// it. Label names are the field's name after lbl, as in lblEXENTO_IVA, but the label of the DIAS
// grid is lblDIAS_PAGO.
void selCLIENTE::Crea_Factura()
{
    QVBoxLayout* capa = Nueva_Pagina(d->TABS, QStringLiteral("Inf. Factura"));
    {
        auto* fila = new QHBoxLayout;
        auto agrega = [&fila, this](QComboBox*& combo, const char* nombre, const char* titulo) {
            combo = new QComboBox;
            combo->setObjectName(QLatin1String(nombre));
            combo->addItems({QStringLiteral("S: Si"), QStringLiteral("N: No")});
            auto* columna = new QVBoxLayout;
            columna->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lbl") + QLatin1String(nombre), QString::fromUtf8(titulo), combo));
            columna->addWidget(combo);
            fila->addLayout(columna);
            Q_UNUSED(this);
        };
        agrega(d->EXENTO_IVA, "EXENTO_IVA", "Exento IVA :");
        agrega(d->IVA_EN_PRECIO, "IVA_EN_PRECIO", "IVA en precio :");
        agrega(d->PAGA_EN_CHEQUES, "PAGA_EN_CHEQUES", "Maneja cheque :");
        capa->addLayout(fila);
    }
    d->VENDEDORES = Nuevo_Grid(capa, QStringLiteral("VENDEDORES"), QStringLiteral("lblVENDEDORES"), QStringLiteral("Vendedores exclusivos :"));
    d->DIAS = Nuevo_Grid(capa, QStringLiteral("DIAS"), QStringLiteral("lblDIAS_PAGO"), QStringLiteral("Días de pago :"));
    d->NIT_CLIENTE = Nuevo_Grid(capa, QStringLiteral("NIT_CLIENTE"), QStringLiteral("lblNIT_CLIENTE"), QStringLiteral("N.I.T. disponibles :"));
}

// Fills columns 1 to 3 in the order of the Select, each record on the last line of the grid. Rtrim
// drops trailing blanks, so column 1 holds the bare N.I.T. that Del_NITS later looks up.
void selCLIENTE::Leer_NITS()
{
    d->NIT_CLIENTE->Asigna_MaxRows(0);
    d->NIT_CLIENTE->Asigna_MaxRows(1);
    Agrega_SQL(QStringLiteral("Select Rtrim(NIT_CLIENTE)"));
    Agrega_SQL(QStringLiteral("     , NOMBRE_FACTURA"));
    Agrega_SQL(QStringLiteral("     , DIRECCION_FACTURA"));
    Agrega_SQL(QStringLiteral("  From GN_CLIENTE_NIT"));
    Agrega_SQL(d->Condicion());
    if (!Abre_Consulta(QStringLiteral(" Order by NIT_CLIENTE"))) return;
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) {
        const int fila = d->NIT_CLIENTE->MaxRows();
        for (int c = 1; c <= 3; ++c) d->NIT_CLIENTE->Asigna_Texto(c, fila, Formatea_Campo(c));
        Agrega_Fila(d->NIT_CLIENTE, true);
    }
}

// Inserts or updates, without deleting: a stored N.I.T. that no longer appears in the grid stays
// in the table until Del_NITS or Elimina_NITS removes it, and comes back with the reload at the
// end. The first refused line or failed statement ends the save with false.
bool selCLIENTE::Graba_NITS()
{
    if (Modo_Forma == 2) return true;
    for (int i = 1; i <= d->NIT_CLIENTE->MaxRows(); ++i) {
        if (Es_Fila_Vacia(d->NIT_CLIENTE, i, true, 0, 0)) continue;
        if (Valida_Celdas(d->NIT_CLIENTE, i, QStringLiteral("1,"), true, d->TABS, Factura, true)) return false;
        // The key is stored in upper case: "12a" and "12A" on two lines are one N.I.T., and
        // through the On Conflict clause the lower line's name and address prevail.
        const QString nit = Convierte_Texto_SQL(Codigo_Celda(d->NIT_CLIENTE, 1, i).toUpper());
        const QString nombre = Convierte_Texto_SQL(Codigo_Celda(d->NIT_CLIENTE, 2, i));
        const QString direccion = Convierte_Texto_SQL(Codigo_Celda(d->NIT_CLIENTE, 3, i));
        Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_NIT"));
        Agrega_SQL(QStringLiteral("     ( CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA)"));
        Agrega_SQL(QStringLiteral("Values (") + Literal_Empresa() + QStringLiteral(", ") + d->Literal_Cliente() + QStringLiteral(", ")
                   + nit + QStringLiteral(", ") + nombre + QStringLiteral(", ") + direccion + QStringLiteral(")"));
        Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE) Do Update"));
        if (!Ejecuta_SQL(QStringLiteral("   Set NOMBRE_FACTURA = Excluded.NOMBRE_FACTURA, DIRECCION_FACTURA = Excluded.DIRECCION_FACTURA"))) {
            Activa_Celda(d->NIT_CLIENTE, i, 1);
            return false;
        }
    }
    Leer_NITS();
    return true;
}

// Counterpart of Graba_NITS for mode 2: in other modes it reports success without touching the
// table, so both can be called whatever the mode.
bool selCLIENTE::Elimina_NITS()
{
    if (Modo_Forma != 2) return true;
    return Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_NIT") + d->Condicion());
}

// Works on the active line. An empty cell or an N.I.T. that is not in the table returns true
// without a question, as there is no record to delete; false means the user did not confirm or the
// Delete failed.
bool selCLIENTE::Del_NITS()
{
    const QString nit = Codigo_Celda(d->NIT_CLIENTE, 1, d->NIT_CLIENTE->ActiveRow());
    if (nit.isEmpty()) return true;
    const QString w = d->Condicion() + QStringLiteral(" And NIT_CLIENTE    = ") + Convierte_Texto_SQL(nit);
    if (!Existen_Registros(QStringLiteral("Select 1 from GN_CLIENTE_NIT ") + w)) return true;
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar el N.I.T.: ") + nit + QStringLiteral("?"), false) != Boton_Si)
        return false;
    return Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_NIT ") + w);
}

// Loads two grids, the payment days and then the exclusive sellers. Both are cut to no lines and
// then given a single blank one, which discards whatever was typed and not saved.
void selCLIENTE::Leer_DIAS()
{
    d->DIAS->Asigna_MaxRows(0);
    d->DIAS->Asigna_MaxRows(1);
    Agrega_SQL(QStringLiteral("Select DIA_DE_PAGO"));
    Agrega_SQL(QStringLiteral("     , HORA_INICIO"));
    Agrega_SQL(QStringLiteral("     , HORA_FINAL"));
    Agrega_SQL(QStringLiteral("  From GN_CLIENTE_DIA_PAGO"));
    Agrega_SQL(d->Condicion());
    // Unlike the sellers' query below, a failure here does not leave the method, so the sellers
    // are still loaded.
    if (Abre_Consulta(QStringLiteral(" Order by DIA_DE_PAGO"))) {
        for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) {
            const int fila = d->DIAS->MaxRows();
            // The day is a coded cell, written with Muestra_Codigo_Celda and read back with
            // Codigo_Celda when saving or deleting; the hours are put in as plain text.
            Muestra_Codigo_Celda(d->DIAS, Formatea_Campo(1), 1, fila);
            d->DIAS->Asigna_Texto(2, fila, Formatea_Campo(2));
            d->DIAS->Asigna_Texto(3, fila, Formatea_Campo(3));
            Agrega_Fila(d->DIAS, true);
        }
    }
    d->VENDEDORES->Asigna_MaxRows(0);
    d->VENDEDORES->Asigna_MaxRows(1);
    Agrega_SQL(QStringLiteral("Select CODIGO_VENDEDOR"));
    Agrega_SQL(QStringLiteral("  From GN_CLIENTE_VENDEDOR"));
    Agrega_SQL(d->Condicion());
    if (!Abre_Consulta(QStringLiteral(" Order by CODIGO_VENDEDOR"))) return;
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) {
        Muestra_Codigo_Celda(d->VENDEDORES, Resultado_BD().Texto(1), 1, d->VENDEDORES->MaxRows());
        Agrega_Fila(d->VENDEDORES, true);
    }
}

// Saves the days first and the sellers after them; a day that is refused or fails returns false
// before any seller is written. Neither loop deletes: records missing from the grids are removed
// by Del_DIAS, Del_VENDEDORES or Elimina_DIAS.
bool selCLIENTE::Graba_DIAS()
{
    if (Modo_Forma == 2) return true;
    for (int i = 1; i <= d->DIAS->MaxRows(); ++i) {
        if (Es_Fila_Vacia(d->DIAS, i, true, 0, 0)) continue;
        if (Valida_Celdas(d->DIAS, i, QStringLiteral("1,"), true, d->TABS, Factura, true)) return false;
        QString guion = QStringLiteral("-");
        // The day goes into the statement as a number and the hours as text literals, trimmed
        // first so that blanks around them are not stored.
        const QString dia = Convierte_Numero_SQL(Codigo_Celda(d->DIAS, 1, i));
        const QString inicio = Convierte_Texto_SQL(Extrae_Codigo_Celda(d->DIAS, 2, i, guion).trimmed());
        const QString final_ = Convierte_Texto_SQL(Extrae_Codigo_Celda(d->DIAS, 3, i, guion).trimmed());
        Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_DIA_PAGO( CODIGO_EMPRESA, CODIGO_CLIENTE, DIA_DE_PAGO, HORA_INICIO, HORA_FINAL)"));
        Agrega_SQL(QStringLiteral("Values (") + Literal_Empresa() + QStringLiteral(", ") + d->Literal_Cliente() + QStringLiteral(", ")
                   + dia + QStringLiteral(", ") + inicio + QStringLiteral(", ") + final_ + QStringLiteral(")"));
        // The day is part of the key, so a client has one span of hours per day: if a day is typed
        // on two lines, the lower line's hours remain.
        Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_CLIENTE, DIA_DE_PAGO) Do Update"));
        if (!Ejecuta_SQL(QStringLiteral("   Set HORA_INICIO = Excluded.HORA_INICIO, HORA_FINAL = Excluded.HORA_FINAL"))) {
            Activa_Celda(d->DIAS, i, 1);
            return false;
        }
    }
    for (int i = 1; i <= d->VENDEDORES->MaxRows(); ++i) {
        if (Es_Fila_Vacia(d->VENDEDORES, i, true, 0, 0)) continue;
        const QString vendedor = Convierte_Texto_SQL(Codigo_Celda(d->VENDEDORES, 1, i));
        Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_VENDEDOR(CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_VENDEDOR)"));
        Agrega_SQL(QStringLiteral("Values (") + Literal_Empresa() + QStringLiteral(", ") + d->Literal_Cliente() + QStringLiteral(", ")
                   + vendedor + QStringLiteral(")"));
        // The row consists of its three codes alone, so there is nothing to update when the seller
        // is already stored; the insert is skipped and still counts as success.
        if (!Ejecuta_SQL(QStringLiteral("On Conflict Do Nothing"))) {
            Activa_Celda(d->VENDEDORES, i, 1);
            return false;
        }
    }
    // The reload replaces both grids, so it has to wait until both loops are done: run after the
    // days alone, it would wipe out sellers not yet saved.
    Leer_DIAS();
    return true;
}

// The second Delete runs only if the first succeeded, and the result is true only if both did.
// Outside mode 2 nothing is deleted.
bool selCLIENTE::Elimina_DIAS()
{
    if (Modo_Forma != 2) return true;
    return Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_DIA_PAGO") + d->Condicion())
           && Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_VENDEDOR") + d->Condicion());
}

// Same steps as Del_NITS, but the day is compared as a number, so its literal comes from
// Convierte_Numero_SQL, as it does in Graba_DIAS.
bool selCLIENTE::Del_DIAS()
{
    const QString dia = Codigo_Celda(d->DIAS, 1, d->DIAS->ActiveRow());
    if (dia.isEmpty()) return true;
    const QString w = d->Condicion() + QStringLiteral(" And DIA_DE_PAGO    = ") + Convierte_Numero_SQL(dia);
    if (!Existen_Registros(QStringLiteral("Select 1 from GN_CLIENTE_DIA_PAGO ") + w)) return true;
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar el día de pago: ") + dia + QStringLiteral("?"), false) != Boton_Si)
        return false;
    return Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_DIA_PAGO ") + w);
}

// Removes the seller from this client's exclusive list, not the seller itself. A code that was
// typed but not saved is not found and returns true at once.
bool selCLIENTE::Del_VENDEDORES()
{
    const QString vendedor = Codigo_Celda(d->VENDEDORES, 1, d->VENDEDORES->ActiveRow());
    if (vendedor.isEmpty()) return true;
    const QString w = d->Condicion() + QStringLiteral(" And CODIGO_VENDEDOR = ") + Convierte_Texto_SQL(vendedor);
    if (!Existen_Registros(QStringLiteral("Select 1 from GN_CLIENTE_VENDEDOR") + w)) return true;
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar el vendedor: ") + vendedor + QStringLiteral("?"), false) != Boton_Si)
        return false;
    return Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_VENDEDOR ") + w);
}
