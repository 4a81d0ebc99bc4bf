/*
 * Keeps Java objects alive through JNI global references and turns typed C++ calls and field reads
 * into JNI ones. A call is first checked against its parsed signature; then the method ID is
 * looked up on the receiver's class, the arguments become jvalues, and the result is copied into
 * C++ or promoted to a new global reference. The JNIEnv is fetched through jni::Env on each use,
 * since it belongs to the current thread. Pending Java exceptions are turned into C++ ones between
 * the steps, because JNI allows hardly any calls while one is pending.
 */
#include "engine/platform/java/JavaObject.h"

#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "engine/platform/java/JavaException.h"
#include "engine/platform/java/JavaSignature.h"
#include "engine/platform/java/JavaString.h"
#include "engine/platform/java/JavaVirtualMachine.h"
#include "engine/platform/java/JniEnv.h"

namespace engine::java {
namespace {

constexpr std::string_view kStringDescriptor = "Ljava/lang/String;";

// The JNI type letter a result kind needs in a signature; 0 for any object.
bool ResultFits(JavaResultKind want, std::string_view descriptor) {
    // Matches are exact, because JNI has a separate call function for each result type: an int64
    // asked of a method returning "I" is refused, not widened. A method declared to return Object
    // has to be asked for as JavaObject, even if it happens to return a string.
    switch (want) {
        case JavaResultKind::Void:
            return descriptor == "V";
        case JavaResultKind::Int:
            return descriptor == "I";
        case JavaResultKind::Long:
            return descriptor == "J";
        case JavaResultKind::Boolean:
            return descriptor == "Z";
        case JavaResultKind::String:
            return descriptor == kStringDescriptor;
        case JavaResultKind::Object:
            return JavaSignature::IsObject(descriptor);
    }
    return false;
}

// The C++ type as the caller wrote it, for the messages of CheckCall and ReadField.
const char* ResultName(JavaResultKind want) {
    switch (want) {
        case JavaResultKind::Void:
            return "void";
        case JavaResultKind::Int:
            return "int32";
        case JavaResultKind::Long:
            return "int64";
        case JavaResultKind::Boolean:
            return "bool";
        case JavaResultKind::String:
            return "optional<string>";
        case JavaResultKind::Object:
            return "JavaObject";
    }
    return "?";
}

// Nothing is widened here either: an int32 given for "J" is refused, since the argument travels in
// a jvalue union and the JVM reads the member that the signature names.
bool ArgumentFits(const JavaArg& arg, std::string_view descriptor) {
    switch (arg.kind()) {
        case JavaArg::Kind::Int:
            return descriptor == "I";
        case JavaArg::Kind::Long:
            return descriptor == "J";
        case JavaArg::Kind::Boolean:
            return descriptor == "Z";
        case JavaArg::Kind::String:
            // A java.lang.String is also an Object and a CharSequence, so these two may take it;
            // other supertypes, such as Comparable, are refused.
            return descriptor == kStringDescriptor || descriptor == "Ljava/lang/Object;" ||
                   descriptor == "Ljava/lang/CharSequence;";
        case JavaArg::Kind::Object:
        case JavaArg::Kind::Null:
            // Null suits a class or array parameter, but not a primitive such as "I".
            return JavaSignature::IsObject(descriptor);
    }
    return false;
}

// Wrong argument types would be undefined behaviour inside the JVM: they are
// refused here, before anything is called.
void CheckCall(std::string_view name, std::string_view signature, const JavaSignature& parsed,
               std::initializer_list<JavaArg> args, JavaResultKind want) {
    // The count comes first, because the loop below indexes parameters by argument and relies on
    // both having the same length.
    if (parsed.parameters.size() != args.size()) {
        throw std::invalid_argument(fmt::format("{}{}: {} argument(s) given, the signature has {}",
                                                name, signature, args.size(),
                                                parsed.parameters.size()));
    }
    std::size_t index = 0;
    for (const JavaArg& arg : args) {
        const std::string_view descriptor = parsed.parameters[index];
        if (!ArgumentFits(arg, descriptor)) {
            throw std::invalid_argument(fmt::format("{}{}: argument {} is {}, the signature has {}",
                                                    name, signature, index + 1, arg.KindName(),
                                                    descriptor));
        }
        ++index;
    }
    if (!ResultFits(want, parsed.result)) {
        throw std::invalid_argument(fmt::format("{}{}: a {} result asked for, the signature has {}",
                                                name, signature, ResultName(want), parsed.result));
    }
}

// The arguments as JNI takes them, with the Java strings made for them
// (released when this goes).
class Arguments {
public:
    // Expects arguments that passed CheckCall, so that the union member written is the one the JVM
    // reads. No Java exception may be pending, as making the strings calls into JNI.
    Arguments(JNIEnv& env, std::initializer_list<JavaArg> args) {
        values_.reserve(args.size());
        for (const JavaArg& arg : args) {
            jvalue value{};
            switch (arg.kind()) {
                case JavaArg::Kind::Int:
                    value.i = static_cast<jint>(arg.number());
                    break;
                case JavaArg::Kind::Long:
                    value.j = static_cast<jlong>(arg.number());
                    break;
                case JavaArg::Kind::Boolean:
                    value.z = arg.number() != 0 ? JNI_TRUE : JNI_FALSE;
                    break;
                case JavaArg::Kind::String:
                    strings_.push_back(jni::NewString(env, arg.text()));
                    // The jvalue holds only the handle; the entry in strings_ keeps the Java
                    // string alive, so this object has to outlast the call.
                    value.l = strings_.back().get();
                    break;
                case JavaArg::Kind::Object:
                    // Borrowed without a reference of its own: the caller's object has to live
                    // until the call returns.
                    value.l = arg.object()->get();
                    break;
                case JavaArg::Kind::Null:
                    value.l = nullptr;
                    break;
            }
            values_.push_back(value);
        }
    }

    const jvalue* data() const { return values_.empty() ? nullptr : values_.data(); }

private:
    std::vector<jvalue> values_;
    std::vector<jni::LocalRef> strings_;
};

}  // namespace

// Makes a second global reference, so a copy calls into the JVM and can throw, unlike a move. A
// null source gives a null copy without touching the JVM.
JavaObject::JavaObject(const JavaObject& other) : JavaObject(FromReference(other.ref_)) {}

JavaObject& JavaObject::operator=(const JavaObject& other) {
    // The new reference is made before the old one is given up: if that throws, this holder is
    // unchanged.
    if (this != &other)
        *this = FromReference(other.ref_);
    return *this;
}

JavaObject& JavaObject::operator=(JavaObject&& other) noexcept {
    if (this != &other) {
        // Takes over the present reference and releases it at the end of the block, after ref_
        // already holds the new one. The other holder is left null, so the reference has one owner
        // throughout.
        JavaObject old(std::move(*this));
        ref_ = std::exchange(other.ref_, nullptr);
    }
    return *this;
}

JavaObject::~JavaObject() {
    if (ref_ == nullptr)
        return;
    // A holder that outlives the VM (it never stops) or whose thread cannot
    // be attached has nothing left to release.
    try {
        // DeleteGlobalRef is among the few JNI functions allowed while a Java exception is
        // pending, so a holder may go at such a moment too.
        jni::Env().DeleteGlobalRef(ref_);
    } catch (const JavaUnavailable&) {
    }
}

// The step from a local reference, which is valid in one thread and for a limited time, to a
// global one that may be kept and used from other threads. Null passes through before jni::Env, so
// it needs no JVM.
JavaObject JavaObject::FromReference(_jobject* ref) {
    JavaObject object;
    if (ref == nullptr)
        return object;
    JNIEnv& env = jni::Env();
    object.ref_ = env.NewGlobalRef(ref);
    // NewGlobalRef answers null when memory runs out, with or without a Java exception; both cases
    // end in a throw, so a null holder always stands for a null reference.
    if (object.ref_ == nullptr) {
        jni::ThrowIfPending(env);
        throw std::runtime_error("the JVM made no global reference");
    }
    return object;
}

bool JavaObject::IsSameObject(const JavaObject& other) const {
    // Answers without the JVM when either side is null: two nulls are the same, one null is not.
    if (ref_ == nullptr || other.ref_ == nullptr)
        return ref_ == other.ref_;
    return jni::Env().IsSameObject(ref_, other.ref_) == JNI_TRUE;
}

std::string JavaObject::ClassName() const {
    if (IsNull())
        throw std::logic_error("ClassName of a null Java object");
    JNIEnv& env = jni::Env();
    jni::LocalRef type(env, env.GetObjectClass(ref_));
    // The java.lang.Class object is itself a Java object, so getName goes through the ordinary
    // Call path. Arrays answer in Java's own form, such as "[I" for an int array.
    const JavaObject classObject = FromReference(type.get());
    return classObject.Call<std::optional<std::string>>("getName", "()Ljava/lang/String;")
        .value_or(std::string());
}

// The one path for calls and constructors. For Instance and ObjectClass the class is taken from
// the object at run time; for Class and Constructor ref_ itself must be a java.lang.Class. The
// alternative held by the returned Value follows `want`, which is what Take relies on.
JavaObject::Value JavaObject::Invoke(Target target, std::string_view name,
                                     std::string_view signature,
                                     std::initializer_list<JavaArg> args,
                                     JavaResultKind want) const {
    if (IsNull())
        throw std::logic_error(fmt::format("{}{}: called on a null Java object", name, signature));
    const JavaSignature parsed = JavaSignature::Parse(signature);
    if (target == Target::Constructor) {
        if (parsed.result != "V")
            throw std::invalid_argument(fmt::format("{}: a constructor returns V", signature));
        // JNI writes a constructor's result as V, yet the caller gets an object. The check
        // therefore runs on a copy of the signature with an object result, so asking for
        // JavaObject passes and asking for void does not.
        CheckCall(name, signature, {parsed.parameters, "Ljava/lang/Object;"}, args, want);
    } else {
        CheckCall(name, signature, parsed, args, want);
    }

    JNIEnv& env = jni::Env();
    jni::LocalRef ownClass;
    jclass type = static_cast<jclass>(ref_);
    if (target == Target::Instance || target == Target::ObjectClass) {
        // Held in ownClass until the method returns, because `type` is only a borrowed handle to
        // it.
        ownClass = jni::LocalRef(env, env.GetObjectClass(ref_));
        type = static_cast<jclass>(ownClass.get());
    }
    const bool isStatic = target == Target::ObjectClass || target == Target::Class;
    // JNI takes zero-terminated text, which a string_view does not promise.
    const std::string nameText(name);
    const std::string signatureText(signature);
    // The ID is valid only for the matching kind of call, so isStatic also picks the call function
    // further down. A constructor is looked up as an instance method, under the JNI name "<init>".
    jmethodID method = isStatic
                           ? env.GetStaticMethodID(type, nameText.c_str(), signatureText.c_str())
                           : env.GetMethodID(type, nameText.c_str(), signatureText.c_str());
    // A failed lookup leaves no usable ID and an exception pending, so this must come before the
    // arguments are made.
    jni::ThrowIfPending(env);
    const Arguments values(env, args);

    if (target == Target::Constructor) {
        jni::LocalRef made(env, env.NewObjectA(type, method, values.data()));
        // Checked before `made` is used, since the result means nothing when the constructor
        // threw.
        jni::ThrowIfPending(env);
        return FromReference(made.get());
    }
    // The same order in each case: call, check for an exception, then convert. When Java threw,
    // the returned value is undefined and must not reach the caller.
    switch (want) {
        case JavaResultKind::Void:
            if (isStatic)
                env.CallStaticVoidMethodA(type, method, values.data());
            else
                env.CallVoidMethodA(ref_, method, values.data());
            jni::ThrowIfPending(env);
            return std::monostate{};
        case JavaResultKind::Int: {
            const jint result = isStatic ? env.CallStaticIntMethodA(type, method, values.data())
                                         : env.CallIntMethodA(ref_, method, values.data());
            jni::ThrowIfPending(env);
            return static_cast<std::int32_t>(result);
        }
        case JavaResultKind::Long: {
            const jlong result = isStatic ? env.CallStaticLongMethodA(type, method, values.data())
                                          : env.CallLongMethodA(ref_, method, values.data());
            jni::ThrowIfPending(env);
            return static_cast<std::int64_t>(result);
        }
        case JavaResultKind::Boolean: {
            const jboolean result = isStatic
                                        ? env.CallStaticBooleanMethodA(type, method, values.data())
                                        : env.CallBooleanMethodA(ref_, method, values.data());
            jni::ThrowIfPending(env);
            return result == JNI_TRUE;
        }
        case JavaResultKind::String:
        case JavaResultKind::Object: {
            // Released at the end of the block, once text or a global reference was made from it.
            // On a thread attached from native code, local references would otherwise pile up
            // until it detaches.
            jni::LocalRef result(env, isStatic
                                          ? env.CallStaticObjectMethodA(type, method, values.data())
                                          : env.CallObjectMethodA(ref_, method, values.data()));
            jni::ThrowIfPending(env);
            if (want == JavaResultKind::String)
                return jni::ToUtf8(env, static_cast<jstring>(result.get()));
            return FromReference(result.get());
        }
    }
    throw std::logic_error("unknown result kind");
}

// Works like Invoke, but `signature` is a single type descriptor such as "J", not a method
// signature, so it is compared directly and not parsed.
std::optional<JavaObject::Value> JavaObject::ReadField(Target target, std::string_view name,
                                                       std::string_view signature,
                                                       JavaResultKind want,
                                                       bool missingIsEmpty) const {
    if (IsNull())
        throw std::logic_error(fmt::format("field {}: read on a null Java object", name));
    // Void is refused first because ResultFits would accept it for "V", which no field can have.
    if (want == JavaResultKind::Void || !ResultFits(want, signature)) {
        throw std::invalid_argument(
            fmt::format("field {} {}: a {} value asked for", name, signature, ResultName(want)));
    }
    JNIEnv& env = jni::Env();
    jni::LocalRef ownClass;
    jclass type = static_cast<jclass>(ref_);
    if (target == Target::Instance) {
        ownClass = jni::LocalRef(env, env.GetObjectClass(ref_));
        type = static_cast<jclass>(ownClass.get());
    }
    const bool isStatic = target == Target::Class;
    const std::string nameText(name);
    const std::string signatureText(signature);
    jfieldID field = isStatic ? env.GetStaticFieldID(type, nameText.c_str(), signatureText.c_str())
                              : env.GetFieldID(type, nameText.c_str(), signatureText.c_str());
    // Only a failed lookup gets here. The error is kept in a local reference and cleared, as
    // FindClass and IsInstanceOf must not run while it is pending.
    if (field == nullptr && missingIsEmpty && env.ExceptionCheck()) {
        jni::LocalRef error(env, env.ExceptionOccurred());
        env.ExceptionClear();
        jni::LocalRef missing(env, env.FindClass("java/lang/NoSuchFieldError"));
        jni::ThrowIfPending(env);
        if (env.IsInstanceOf(error.get(), static_cast<jclass>(missing.get())) == JNI_TRUE)
            return std::nullopt;
        // Some other failure, such as a class initializer that threw: it is made pending again, so
        // the check below reports it like any Java exception.
        env.Throw(static_cast<jthrowable>(error.get()));
    }
    jni::ThrowIfPending(env);

    Value value;
    switch (want) {
        case JavaResultKind::Int:
            value = static_cast<std::int32_t>(isStatic ? env.GetStaticIntField(type, field)
                                                       : env.GetIntField(ref_, field));
            break;
        case JavaResultKind::Long:
            value = static_cast<std::int64_t>(isStatic ? env.GetStaticLongField(type, field)
                                                       : env.GetLongField(ref_, field));
            break;
        case JavaResultKind::Boolean:
            value = (isStatic ? env.GetStaticBooleanField(type, field)
                              : env.GetBooleanField(ref_, field)) == JNI_TRUE;
            break;
        case JavaResultKind::String:
        case JavaResultKind::Object: {
            jni::LocalRef result(env, isStatic ? env.GetStaticObjectField(type, field)
                                               : env.GetObjectField(ref_, field));
            // Checked here as well as at the end, because both conversions below call into JNI
            // again.
            jni::ThrowIfPending(env);
            if (want == JavaResultKind::String)
                value = jni::ToUtf8(env, static_cast<jstring>(result.get()));
            else
                value = FromReference(result.get());
            break;
        }
        case JavaResultKind::Void:
            break;
    }
    jni::ThrowIfPending(env);
    return value;
}

}  // namespace engine::java
